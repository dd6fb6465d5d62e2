/*
 * Builds the object trees of the success, fail and second-chance popups in code and registers the
 * builders as templates. An end popup's builder makes the root, buttons and counters and passes on
 * a second builder for its card, which is made separately. The builders place objects, give them
 * starting texts and fill the components' fields; the behaviour lies in the components, reached
 * through those fields and the click callbacks.
 */
#include "screens/levelend/LevelEndTemplates.h"

#include <tuple>

#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/CallWhileAlive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "screens/daily/DailyUi.h"
#include "screens/levelend/DefaultEndPopups.h"
#include "screens/levelend/EndPopupLayout.h"
#include "screens/levelend/RewardedCoinMultiplier.h"
#include "screens/levelend/SecondChancePopup.h"
#include "ui/buttons/BaseButton.h"

namespace screens {

namespace {
using engine::Color;
namespace d = dailyui;
using engine::CallWhileAlive;
using levelendui::CardPanel;
using levelendui::EndButton;
using levelendui::EndPopup;
using levelendui::PopupRoot;

// A reward of the won level: its icon and its amount, in a group that fades and slides in.
engine::RectTransform& RewardItem(engine::RectTransform& parent, const char* name, float x, const char* icon,
                                  engine::Text*& amount, engine::RectTransform*& iconRect) {
    auto& rect = engine::MakeUiElement(name, parent, {x, -40}, {360, 150});
    // This group isn't handed back: BuildSuccessCard fetches it from the returned rect with
    // GetComponent, so it has to stay on this very object.
    rect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& image = d::Icon("Icon", rect, icon, {-90, 0}, {110, 110});
    iconRect = &image.rectTransform();
    amount = &d::Label("Amount", rect, "0", {60, 0}, {200, 100}, 60, "Title", true);
    return rect;
}

void BuildSuccessCard(engine::GameObject& root) {
    auto& card = CardPanel<DefaultSuccessSubPopup>(root, "well-done", "check", "CalendarWon");
    // CardPanel has already put a RectTransform on the root, so this lookup finds one.
    auto& rect = *root.GetComponent<engine::RectTransform>();

    // The rewards hang on the panel's root instead of the card's Parent, so they stay in place
    // when the cards move or fade.
    auto& rewards = engine::MakeUiElement("Rewards", rect, {0, -520}, {900, 300});
    card.reward = &rewards;
    auto& title = d::Label("YourRewards", rewards, "", {0, 100}, {800, 70}, 44, "TextSecondary", true);
    card.yourRewardsText = &title;
    // The heading has its own group, so it can fade in apart from the two reward items.
    card.rewardTitleGroup = &title.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Text* cupAmount = nullptr;
    engine::RectTransform* cupIcon = nullptr;
    auto& cups = RewardItem(rewards, "CupReward", -200, "trophy", cupAmount, cupIcon);
    card.cupReward = &cups;
    card.cupRewardGroup = cups.gameObject().GetComponent<engine::CanvasGroup>();
    card.cupIcon = cupIcon;
    // The level's score is its cups.
    card.scoreText = cupAmount;
    engine::Text* piggyAmount = nullptr;
    engine::RectTransform* gemIcon = nullptr;
    auto& piggy = RewardItem(rewards, "GemReward", 200, "gem", piggyAmount, gemIcon);
    card.gemReward = &piggy;
    card.gemRewardGroup = piggy.gameObject().GetComponent<engine::CanvasGroup>();
    card.gemIcon = gemIcon;
    card.piggyGemText = piggyAmount;
    // Two handles on one reward: piggyGemVisual is the whole item with its amount, piggyParent
    // just the object of the icon.
    card.piggyGemVisual = &piggy.gameObject();
    card.piggyParent = &gemIcon->gameObject();

    // The reward multiplier: a row of factors and the pointer that sweeps over them.
    auto& multiplierRect = engine::MakeUiElement("RewardMultiplier", rect, {0, -690}, {760, 150});
    card.multiplierGroup = &multiplierRect.gameObject().AddComponent<engine::CanvasGroup>();
    auto& multiplier = multiplierRect.gameObject().AddComponent<RewardedCoinMultiplier>();
    card.multiplier = &multiplier;
    // The labels are the data too: MultiplierHolder reads its factor back out of the text, so "x3"
    // multiplies by 3. Changing a text here changes the reward, and a text that doesn't parse
    // counts as 1.
    const char* factors[] = {"x2", "x3", "x5", "x3", "x2"};
    for (int i = 0; i < 5; ++i) {
        // The centres run from -240 to 240 in steps of 120. With a width of 110 that leaves gaps
        // of 10, narrower than the 20 wide pointer, so the pointer touches the next label before
        // it has left the last one.
        auto& holderRect = engine::MakeUiElement(std::string("Holder") + std::to_string(i), multiplierRect,
                                                 {-240.0f + 120.0f * static_cast<float>(i), 25}, {110, 70});
        auto& holder = holderRect.gameObject().AddComponent<MultiplierHolder>();
        holder.tmpText = &d::Label("Label", holderRect, factors[i], {0, 0}, {110, 70}, 40, "Title", true);
        multiplier.multiplierHolders.emplace_back(&holder);
    }
    // The choice depends on a real overlap of the rectangles. With centred pivots the pointer
    // covers heights -40 to 0 and the labels -10 to 60, so they share just 10 units; moving either
    // further away would leave no label to be entered. At x -275 the pointer starts over the first
    // label.
    auto& pointerRect = engine::MakeUiElement("Pointer", multiplierRect, {-275, -20}, {20, 40});
    d::Picture("Arrow", pointerRect, {0, 0}, {20, 40}, engine::ShapeSprites::WhiteSquare(), Color::white(), "Title");
    multiplier.pointer = &pointerRect;
    // The click callback is left empty on purpose: RewardedCoinMultiplier adds its own listener to
    // rewardBtn in Start.
    auto& rewardButton = d::Button("RewardButton", multiplierRect, "", {0, -45}, {300, 64}, "ButtonPrimary",
                                   "ButtonPrimaryText", {}, 36);
    d::Icon("VideoIcon", rewardButton.transform(), "video", {-120, 0}, {50, 50});
    multiplier.rewardBtn = &rewardButton;
    // Hidden once it is complete; the block has to be activated before the multiplier can be seen
    // or used.
    multiplierRect.gameObject().SetActive(false);

    // The values follow the order of ShareButtonLayout's fields: button position, size and font,
    // then badge position, size and radius, then gem text size and font. The badge radius of 25 is
    // half its height of 50, which rounds its ends fully.
    auto share = levelendui::ShareButton(rect, {{370, 895}, {260, 90}, 40, {0, -70}, {130, 50}, 25, {120, 50}, 32},
                                         CallWhileAlive(card, &DefaultSuccessSubPopup::OnShareButtonClicked));
    card.freeGemText = &share.gemText;
    card.freeGemBadge = &share.badge;
    levelendui::AddConfetti(rect, card);
}

void BuildSuccessPopup(engine::GameObject& root) {
    auto [popup, rect] = EndPopup<DefaultSuccessPopup>(root, "DefaultSuccessPopup", BuildSuccessCard);
    auto& buttons = d::Stretched("Buttons", rect);
    popup.buttonsParent = &buttons;
    // Home is made before next, and this order is also the order in buttonVisuals.
    levelendui::HomeButton(popup, buttons, -250, false);
    auto& next = EndButton(popup, buttons, "NextButton", "next-level", 250, true,
                           CallWhileAlive(popup, &DefaultSuccessPopup::OnInstantPlayButtonClicked));
    popup.nextLevelButton = &next;
    // A child of the next button, so it moves and scales with it. It starts hidden and is reached
    // through hardLevelLabel.
    auto& hard = d::Label("HardLevelLabel", next.transform(), "", {0, 100}, {380, 50}, 30, "Text", true);
    d::Localized(hard, "hard-level");
    hard.gameObject().SetActive(false);
    popup.hardLevelLabel = &hard.gameObject();
    // The counters the rewards fly to, over the card.
    for (auto [name, id, x] : {std::tuple{"CupCounter", foundation::CurrencyID::CupID, -300.0f},
                               std::tuple{"PiggyCounter", foundation::CurrencyID::PiggyBankID, 30.0f}}) {
        auto& counter = economy::MakeCurrencyPanel(rect, name, id, {x, -60});
        popup.panels.emplace_back(&counter);
        // Both counters go into `panels`, cups first; the piggy bank's rect is kept a second time
        // so that it can be found without searching the list.
        if (id == foundation::CurrencyID::PiggyBankID) popup.piggyCurrencyPanel = counter.GetComponent<engine::RectTransform>();
    }
}

void BuildFailCard(engine::GameObject& root) {
    auto& card = CardPanel<DefaultFailSubPopup>(root, "not-this-time", "cross", "Absent");
    // BuildCardFrame has set parentRect inside CardPanel, so it can be dereferenced here. Under
    // Parent the word follows the card's position but not the tilt or fade of the cards.
    auto& parent = *card.parentRect.Get();
    // With centred pivots the block covers heights -410 to -250, below the scaled disc, which ends
    // at -208, and above the card's lower edge at -460.
    auto& pivot = engine::MakeUiElement("TargetWordPivot", parent, {0, -330}, {700, 160});
    card.targetWordPivot = &pivot;
    d::Localized(d::Label("Caption", pivot, "", {0, 50}, {700, 50}, 34, "TextSecondary", false), "the-word-was");
    card.targetWordText = &d::Label("TargetWord", pivot, "", {0, -20}, {700, 90}, 76, "Title", true);
}

void BuildFailPopup(engine::GameObject& root) {
    auto [popup, rect] = EndPopup<DefaultFailPopup>(root, "DefaultFailPopup", BuildFailCard);
    auto& buttons = d::Stretched("Buttons", rect);
    popup.buttonsParent = &buttons;
    levelendui::HomeButton(popup, buttons, -250, false);
    // Retry takes the place that the next button has on the success popup.
    levelendui::RetryButton(popup, buttons);
}

void BuildSecondChancePopup(engine::GameObject& root) {
    root.setName("SecondChancePopup");
    auto& popup = root.AddComponent<SecondChancePopup>();
    // This popup has no separate card: its panel is built straight below the root.
    auto& rect = PopupRoot(root, popup, false);
    auto& panel = d::Panel("Panel", rect, {0, 0}, {900, 1000}).rectTransform();
    d::Localized(d::Label("Title", panel, "", {0, 400}, {800, 100}, 64, "Title", true), "second-chance");
    d::Localized(d::Label("Info", panel, "", {0, 300}, {800, 70}, 40, "TextSecondary", false), "second-chance-info");
    d::Panel("TimeTrack", panel, {0, 170}, {700, 36}, "ProgressTrack", 18);
    // The bar has the same place and size as the track and lies over it. As a horizontally filled
    // image it can be shortened by its fill amount without squeezing the rounded ends.
    auto& bar = d::Picture("TimeBar", panel, {0, 170}, {700, 36}, engine::ShapeSprites::RoundedRect(700, 36, 18),
                           Color::FromBytes(0xE6, 0x7E, 0x22), "ProgressFill");
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    popup.timeBar = &bar;
    popup.timeTmp = &d::Label("TimeText", panel, "5", {0, 80}, {200, 90}, 72, "Title", true);

    auto& gems = d::Button("CurrencyButton", panel, "", {0, -90}, {520, 150}, "ButtonPrimary", "ButtonPrimaryText",
                           CallWhileAlive(popup, &SecondChancePopup::ClaimButtonClicked, false));
    auto& price = engine::MakeUiElement("CurrencyPanel", gems.transform(), {0, 0}, {400, 120});
    d::Icon("GemIcon", price, "gem", {-80, 0}, {90, 90});
    popup.currencyTMP = &d::Label("Price", price, "40", {60, 0}, {200, 100}, 60, "ButtonPrimaryText", true);
    popup.currencyPanel = &price.gameObject();
    popup.currencyButton = &gems;
    // Stands exactly where the gem button stands and is made later, so it would cover that one if
    // both were active. The popup holds both buttons and can show one at a time.
    auto& video = d::Button("RewardedButton", panel, "", {0, -90}, {520, 150}, "ButtonPrimary", "ButtonPrimaryText",
                            CallWhileAlive(popup, &SecondChancePopup::ClaimButtonClicked, true));
    d::Icon("VideoIcon", video.transform(), "video", {0, 0}, {100, 100});
    popup.rewardedButton = &video;
    auto& lose = d::Button("LoseItButton", panel, "", {0, -330}, {420, 110}, "ButtonSecondary", "ButtonSecondaryText",
                           CallWhileAlive(popup, &SecondChancePopup::LoseButtonClicked), 40);
    d::LocalizedCaption(lose, "no-thanks");
    popup.loseitButton = &lose;
    // A group of its own lets the refusal fade separately from the offers.
    popup.loseitButtonCg = &lose.gameObject().AddComponent<engine::CanvasGroup>();
    // The player's gems beside the gem offer.
    auto& counter = economy::MakeCurrencyPanel(rect, "GemCounter", foundation::CurrencyID::GemID, {0, -60});
    popup.currencyContent = &counter;
}
} // namespace

// Without a current world this does nothing, so it has to be called again once there is one.
// Templates belong to the world, so a new world needs its own call.
void EnsureLevelEndPopupTemplates() {
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/DefaultSuccessPopup", BuildSuccessPopup);
    templates.RegisterOnce("Popups/DefaultFailPopup", BuildFailPopup);
    templates.RegisterOnce("Popups/SecondChancePopup", BuildSecondChancePopup);
}

} // namespace screens
