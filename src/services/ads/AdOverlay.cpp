/*
 * Builds and runs the ads shown on screen: full-screen ads and the app-open card as AdOverlay, the
 * bottom strip as AdBannerStrip. Each Open creates a canvas, fills in the component's state, and
 * reports the impression before it returns. From then on Update counts time down and the buttons
 * lead to the click and close callbacks. An overlay reports its close exactly once, whether
 * through Close or through destruction, while a removed banner reports nothing.
 */
#include "services/ads/AdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/ShapeSprites.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"

namespace services::ads {
namespace {
using engine::Color;

const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);
const Color kMuted = Color::FromBytes(0x7F, 0x8C, 0x8D);
const Color kAccent = Color::FromBytes(0xE6, 0x7E, 0x22);

engine::GameObject& MakeCanvas(const char* name, int sortingOrder) {
    auto& root = engine::GameObject::Create(name);
    root.AddComponent<engine::Canvas>().setSortingOrder(sortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    // An ad plays on while the game changes scenes behind it.
    engine::Object::DontDestroyOnLoad(root);
    return root;
}

engine::Image& Fill(engine::RectTransform& rect, Color color, bool rounded) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    if (rounded) {
        // Sliced drawing keeps the rounded corners in shape at different sizes, from a 130-unit
        // tile to the 920 by 1240 panel.
        image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
        image.setType(engine::Image::Type::Sliced);
    }
    image.setColor(color);
    return image;
}

std::string SponsorLine(const AdPlacementSpec& spec) {
    return "Advertisement - " + spec.network;
}

} // namespace

AdOverlay& AdOverlay::Open(const AdPlacementSpec& spec, AdPresentationCallbacks callbacks) {
    const bool card = spec.format == AdFormat::AppOpen;
    auto& root = MakeCanvas(card ? AppOpenName : FullScreenName, SortingOrder);
    auto& background =
        engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    // Dark enough to hide the game; it takes every touch that misses the ad's own buttons.
    Fill(background, card ? Color::FromBytes(0, 0, 0, 170) : Color::FromBytes(0x1B, 0x26, 0x31, 250), false);

    auto& overlay = root.AddComponent<AdOverlay>();
    overlay.spec_ = spec;
    overlay.callbacks_ = std::move(callbacks);
    // The app-open card has no waiting time, so it starts at zero and Update leaves it alone. A
    // negative time from the catalogue counts as zero.
    overlay.remaining_ = spec.format == AdFormat::AppOpen ? 0.0 : std::max(0.0, spec.seconds);

    engine::Transform* parent = &root.transform();
    if (card) {
        auto& cardRect = engine::MakeUiElement("Card", root.transform(), {0, 0}, {860, 980});
        Fill(cardRect, Color::white(), true);
        parent = &cardRect;
        engine::MakeLabel("Sponsor", cardRect, SponsorLine(spec), {0, 400}, {780, 60}, 34, kMuted);
        engine::MakeLabel("Headline", cardRect, "Welcome back!", {0, 240}, {780, 110}, 72, kInk);
        engine::MakeLabel("Body", cardRect, spec.headline, {0, 60}, {780, 200}, 44, kInk);
        auto& close = engine::MakeTextButton("Close", cardRect, "Continue to the game", {0, -330}, {640, 130},
                                             Color::FromBytes(0x27, 0xAE, 0x60), 44);
        // The ad owns its buttons: they go with it.
        close.onClick.Add([&overlay] { overlay.Close(); }).Forget();
        overlay.closeButton_ = &close.gameObject();
    } else {
        engine::MakeLabel("Sponsor", root.transform(), SponsorLine(spec), {-150, 840}, {640, 60}, 34,
                          Color::FromBytes(0xBD, 0xC3, 0xC7));
        auto& creative = engine::MakeUiElement("Creative", root.transform(), {0, 40}, {920, 1240});
        Fill(creative, Color::FromBytes(0xF6, 0xF1, 0xEA), true);
        // The whole panel is the click target. It reaches from -580 to 660 vertically, so the
        // countdown at -700 and the close button at 840 lie outside it and a press on Close is not
        // also a click on the ad.
        creative.gameObject()
            .AddComponent<engine::Button>()
            .onClick.Add([&overlay] { overlay.Click(); })
            .Forget();
        const char* kind = spec.format == AdFormat::Rewarded    ? "Rewarded video"
                           : spec.format == AdFormat::Portfolio ? "From the makers of Pellum"
                                                                : "Sponsored";
        engine::MakeLabel("Kind", creative, kind, {0, 500}, {840, 70}, 40, kAccent);
        engine::MakeLabel("Headline", creative, spec.headline, {0, 240}, {840, 300}, 68, kInk);
        // A row of letter tiles, as the games these ads promote would show.
        const char* letters = "DAILY";
        const Color tiles[] = {Color::FromBytes(0x53, 0x8D, 0x4E), Color::FromBytes(0xB5, 0x9F, 0x3B)};
        for (int i = 0; i < 5; ++i) {
            // The middle tile (i = 2) sits at 0 and the others at 150-unit steps, from -300 to
            // 300; with tiles 130 wide this leaves gaps of 20.
            auto& tile = engine::MakeUiElement(std::string("Tile") + letters[i], creative,
                                               {static_cast<float>((i - 2) * 150), -120}, {130, 130});
            Fill(tile, tiles[i % 2], true);
            engine::MakeLabel("Letter", tile, std::string(1, letters[i]), {0, 0}, {130, 130}, 72, Color::white());
        }
        engine::MakeLabel("Placement", creative, spec.id, {0, -520}, {840, 60}, 30, kMuted);
        overlay.countdown_ =
            &engine::MakeLabel("Countdown", root.transform(), "", {0, -700}, {1000, 80}, 44, Color::white());
        auto& close = engine::MakeTextButton("Close", root.transform(), "Close", {380, 840}, {240, 110},
                                             Color::FromBytes(0x7F, 0x8C, 0x8D), 44);
        // The ad owns its buttons: they go with it.
        close.onClick.Add([&overlay] { overlay.Close(); }).Forget();
        overlay.closeButton_ = &close.gameObject();
    }
    (void)parent;
    // The close button and the countdown are put in their starting state before the impression is
    // reported, so the callback meets a finished ad.
    overlay.ShowCountdown();
    if (overlay.callbacks_.onDisplayed) overlay.callbacks_.onDisplayed();
    return overlay;
}

// Brings the close button and the countdown text in line with remaining_ and rewardEarned_. It has
// to run after either changes, as Open and Update do.
void AdOverlay::ShowCountdown() {
    // Rounds up, so 4.2 shows 5 and the count reaches 0 only when the time is over. The tiny
    // subtraction keeps a rounding error such as 3.0000000001 from showing as 4.
    const int seconds = static_cast<int>(std::ceil(remaining_ - 1e-9));
    // An interstitial may be closed once its time is up; a rewarded ad at any time, forfeiting the reward.
    const bool closable = spec_.format != AdFormat::Interstitial || remaining_ <= 0;
    if (closeButton_) closeButton_->SetActive(closable);
    // The app-open card is built without a countdown label.
    if (!countdown_) return;
    switch (spec_.format) {
    case AdFormat::Rewarded:
        countdown_->setText(rewardEarned_ ? "Reward earned" : fmt::format("Reward in {} s", seconds));
        break;
    case AdFormat::Interstitial:
        countdown_->setText(remaining_ > 0 ? fmt::format("You can close this ad in {} s", seconds) : "");
        break;
    // Portfolio ads come here: their time still runs down, but the label stays blank and they can
    // be closed throughout.
    default:
        countdown_->setText("");
        break;
    }
}

// Runs the countdown on unscaled time, so a slowed or paused game clock does not hold the ad up.
// Once the time is used up, later frames return at the first line, and the text and button keep
// their last state.
void AdOverlay::Update() {
    if (closed_ || remaining_ <= 0) return;
    remaining_ = std::max(0.0, remaining_ - engine::Time::unscaledDeltaTime());
    if (remaining_ <= 0 && spec_.format == AdFormat::Rewarded && !rewardEarned_) {
        // Set before the callback and before ShowCountdown, so both see the reward as earned, and
        // a close from now on passes true to onClosed.
        rewardEarned_ = true;
        if (callbacks_.onRewardEarned) callbacks_.onRewardEarned();
    }
    ShowCountdown();
}

void AdOverlay::Click() {
    if (!closed_ && callbacks_.onClicked) callbacks_.onClicked();
}

// The close is reported first and the object destroyed afterwards, so the callback runs while the
// overlay still exists.
void AdOverlay::Close() {
    if (closed_) return;
    Finish();
    engine::Object::Destroy(gameObject());
}

// The shared end of Close and OnDestroy. closed_ is set first, so a handler that calls Close again
// returns at once and the later OnDestroy does not report a second time.
void AdOverlay::Finish() {
    closed_ = true;
    // Moved into a local so that clearing callbacks_ does not destroy it before it is called. With
    // the rest cleared, no click or reward can be reported after the close.
    auto onClosed = std::move(callbacks_.onClosed);
    callbacks_ = {};
    if (onClosed) onClosed(rewardEarned_);
}

void AdOverlay::OnDestroy() {
    // Gone some other way (the world went): whoever asked still learns that it closed.
    if (!closed_) Finish();
}

// ---- banner

AdBannerStrip& AdBannerStrip::Open(const AdPlacementSpec& spec, double refreshSeconds,
                                   AdPresentationCallbacks callbacks) {
    auto& root = MakeCanvas(Name, SortingOrder);
    auto& strip = engine::MakeUiElement("Strip", root.transform(), {0, 0}, {0, Height});
    // Anchored to both bottom corners, the strip takes the canvas's full width, and the pivot at
    // its lower middle lets it rise from the edge.
    strip.SetAnchors({0, 0}, {1, 0});
    strip.setPivot({0.5f, 0});
    // Position and size are set after the anchors and pivot because they are measured from them: a
    // width delta of 0 now means as wide as the parent.
    strip.setAnchoredPosition({0, 0});
    strip.setSizeDelta({0, Height});
    Fill(strip, Color::FromBytes(0x34, 0x49, 0x5E), false);
    engine::MakeLabel("Sponsor", strip, "Ad", {-490, 0}, {80, Height}, 24, kAccent);
    engine::MakeLabel("Headline", strip, spec.headline + " - " + spec.network, {30, 0}, {900, Height}, 24,
                      Color::white());

    auto& banner = root.AddComponent<AdBannerStrip>();
    banner.spec_ = spec;
    banner.callbacks_ = std::move(callbacks);
    // A zero or negative interval would count an impression on each frame, so it falls back to 30
    // seconds.
    banner.refreshSeconds_ = refreshSeconds > 0 ? refreshSeconds : 30;
    auto& button = strip.gameObject().AddComponent<engine::Button>();
    // The strip's own button: it goes with the strip.
    button.onClick
        .Add([&banner] {
            if (banner.callbacks_.onClicked) banner.callbacks_.onClicked();
        })
        .Forget();
    // The first impression goes through the same path as a refresh, which also starts the timer.
    banner.Display();
    return banner;
}

// Counts one impression and restarts the interval before the callback runs, so the callback
// already sees the new count in Impressions.
void AdBannerStrip::Display() {
    ++impressions_;
    untilRefresh_ = refreshSeconds_;
    if (callbacks_.onDisplayed) callbacks_.onDisplayed();
}

// At most one impression is counted per frame, and a long frame does not catch up on missed ones:
// with a 30-second interval, a 70-second frame gives one refresh and a new full interval.
void AdBannerStrip::Update() {
    untilRefresh_ -= engine::Time::unscaledDeltaTime();
    if (untilRefresh_ <= 0) Display();
}

// Clearing the callbacks first keeps a refresh or click from being reported while the object is on
// its way out.
void AdBannerStrip::Remove() {
    callbacks_ = {};
    engine::Object::Destroy(gameObject());
}

} // namespace services::ads
