/*
 * Builds the piggy bank's objects in code: the popup with its open panel, the counter pill and the
 * drawn pig sprites. The popup's builder is registered under a template path and runs on the root
 * object it is given. It creates the hierarchy and hands each part to the public fields of
 * PiggyBankPopup, PiggyBankProgressBar and PiggyBankOpenPanel, which do the work afterwards. Those
 * classes find their parts only through these fields, so a new element must be assigned here as
 * well as created.
 */
#include "store/piggy/PiggyBankTemplates.h"

#include <map>

#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/VectorPicture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/config/CurrencyID.h"
#include "store/piggy/FillBarRewardedButton.h"
#include "store/piggy/PiggyBankCounter.h"
#include "store/piggy/PiggyBankOpenPanel.h"
#include "store/piggy/PiggyBankPopup.h"
#include "store/piggy/PiggyBankProgressBar.h"
#include "store/piggy/PurchasePiggyBankButton.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/PopupLayouts.h"

namespace store {

namespace {
using engine::Color;
using engine::Vector2;

// Pictures made here take no raycasts, so a touch on one of them is left to whatever lies behind
// it, such as the open panel's cover.
engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                       std::shared_ptr<engine::Sprite> sprite, Color color = Color::white()) {
    auto& rect = engine::MakeUiElement(name, parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

// Points are fractions of the picture, with y going up. Each crack is a thin closed outline that
// runs down one side and returns slightly shifted: the first goes from 0.8 down to 0.35 and back
// up through a point at 0.6. Step 1 gives one crack, any other step gives two different ones.
std::shared_ptr<engine::Sprite> CracksSprite(int step) {
    engine::VectorPicture picture;
    const Color crack = Color::FromBytes(0x5A, 0x2A, 0x3A);
    if (step == 1) {
        picture.shapes.push_back({{{{0.45f, 0.8f}, {0.5f, 0.6f}, {0.42f, 0.5f}, {0.48f, 0.35f}, {0.44f, 0.5f}, {0.52f, 0.6f}}}, crack});
    } else {
        picture.shapes.push_back({{{{0.62f, 0.75f}, {0.58f, 0.55f}, {0.66f, 0.42f}, {0.6f, 0.3f}, {0.63f, 0.42f}, {0.55f, 0.55f}}}, crack});
        picture.shapes.push_back({{{{0.3f, 0.62f}, {0.36f, 0.5f}, {0.3f, 0.38f}, {0.34f, 0.5f}}}, crack});
    }
    return engine::VectorPictureSprite(picture, 256);
}

template <typename B>
B& Button(const std::string& name, engine::Transform& parent, const std::string& key, Vector2 position, Vector2 size,
          bool primary) {
    return ui::LocalizedButton<B>(name, parent, key, position, size, primary, 42);
}

void BuildOpenPanel(PiggyBankPopup& popup, engine::RectTransform& root) {
    auto& rect = engine::StretchToParent(engine::MakeUiElement("OpenPanel", root, {0, 0}, {0, 0}));
    rect.gameObject().AddComponent<engine::CanvasGroup>();
    rect.gameObject().AddComponent<ui::FadePanelExtension>();
    // Every touch of the screen is the pig's while it is up.
    auto& cover = rect.gameObject().AddComponent<engine::Image>();
    cover.setColor(Color(0.1f, 0.05f, 0.1f, 0.6f));
    // The stretched cover is the raycast target, while the pig, its cracks and the hand let
    // touches through.
    cover.setRaycastTarget(true);
    auto& panel = rect.gameObject().AddComponent<PiggyBankOpenPanel>();
    auto& title = ui::LocalizedLabel("Title", rect, "tap-to-open", {0, 520}, {900, 120}, 72, "TextOnColor");
    title.setFontStyle(engine::FontStyle::Bold);
    panel.title = &title.rectTransform();
    auto& pig = Picture("Piggy", rect, {0, 0}, {560, 560}, PigSprite(PiggyBankState::Full));
    panel.piggyIcon = &pig.rectTransform();
    // Both crack pictures are children of the pig with its size and centre, so they line up with
    // it and follow when it moves or scales.
    panel.firstStepCracks = &Picture("FirstCracks", pig.rectTransform(), {0, 0}, {560, 560}, CracksSprite(1)).gameObject();
    panel.secondStepCracks = &Picture("SecondCracks", pig.rectTransform(), {0, 0}, {560, 560}, CracksSprite(2)).gameObject();
    auto& hand = Picture("Hand", rect, {160, -260}, {150, 150}, engine::ShapeSprites::Circle(128), Color(1, 1, 1, 0.85f));
    panel.hand = &hand.rectTransform();
    popup.openPanel = &panel;
}

void BuildPiggyBankPopup(engine::GameObject& root) {
    root.setName("PiggyBankPopup");
    auto& rect = ui::BuildFadingPopupRoot(root);
    // Added before the parts are built, because the lines below fill its fields as they go.
    auto& popup = root.AddComponent<PiggyBankPopup>();
    ui::BuildPopupDim(rect, popup, true);
    auto& contentRect = engine::StretchToParent(engine::MakeUiElement("Content", rect, {0, 0}, {0, 0}));
    contentRect.gameObject().AddComponent<engine::CanvasGroup>();
    contentRect.gameObject().AddComponent<ui::FadePanelExtension>();
    // The content is a panel of its own with its own fade, so a purchase can make it disappear
    // while the popup's root stays up for the open panel.
    auto& content = contentRect.gameObject().AddComponent<ui::BasePanel>();
    popup.mainContentExtension = &content;
    popup.panels.emplace_back(&content);
    auto& panel = ui::BuildPopupPanel(contentRect, {900, 1530});
    auto& title = ui::LocalizedLabel("Title", panel, "piggy-bank", {0, 680}, {800, 110}, 68, "Title");
    title.setFontStyle(engine::FontStyle::Bold);
    auto& pig = Picture("PiggyIcon", panel, {0, 370}, {420, 420}, PigSprite(PiggyBankState::Empty));
    popup.piggyIcon = &pig;
    popup.emptyPiggy = PigSprite(PiggyBankState::Empty);
    popup.purchasablePiggy = PigSprite(PiggyBankState::Purchasable);
    popup.fullPiggy = PigSprite(PiggyBankState::Full);
    auto& amount = engine::MakeLabel("CurrentCurrency", panel, "0", {0, 120}, {500, 90}, 64, Color::white());
    amount.setFontStyle(engine::FontStyle::Bold);
    popup.currentCurrencyTMP = &amount;
    auto& info = ui::LocalizedLabel("InfoTitle", panel, "piggy-bank-empty", {0, 30}, {800, 90}, 40);
    popup.infoTitleTMP = &info;
    // The order is fixed: CheckPiggyCondition picks these by index, 0 for empty, 1 for purchasable
    // and 2 for full.
    popup.infoDefinition = {"piggy-bank-empty", "piggy-bank-purchasable", "piggy-bank-full"};

    // The bar to the cap, with the purchase threshold marked on it; the amounts stand under it, clear of
    // the text above.
    auto& barRect = engine::MakeUiElement("ProgressBar", panel, {0, -70}, {700, 56});
    auto& track = barRect.gameObject().AddComponent<engine::Image>();
    track.setSprite(engine::ShapeSprites::RoundedRect(128, 48, 22));
    track.setType(engine::Image::Type::Sliced);
    track.setColor(Color::FromBytes(0x3B, 0x34, 0x4A));
    track.setRaycastTarget(false);
    auto& fill = Picture("Fill", barRect, {0, 0}, {700, 56}, engine::ShapeSprites::WhiteSquare(), Color::FromBytes(0xF0, 0x8C, 0xB4));
    // The fill amount shows only on an image of the Filled type; here it grows horizontally.
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    // Must start at 0, since the bar never goes below the fill it finds and any higher value would
    // become its floor.
    fill.setFillAmount(0);
    auto& marker = engine::MakeUiElement("PurchasableVisual", barRect, {0, 0}, {8, 80});
    // Anchored to the middle of the left edge, so that x counts from the bar's start, as the
    // progress bar assumes when it places the marker.
    marker.SetAnchors({0, 0.5f}, {0, 0.5f});
    marker.gameObject().AddComponent<engine::Image>().setColor(Color::white());
    // This label is a child of the marker and moves with it to the threshold. The cap's label
    // belongs to the bar and stays near its right end, 30 short of the edge at 350.
    auto& buyAmount = engine::MakeLabel("Amount", marker, "0", {0, -70}, {160, 50}, 34, Color::white());
    auto& capAmount = engine::MakeLabel("CapAmount", barRect, "0", {320, -70}, {160, 50}, 34, Color::white());
    auto& bar = barRect.gameObject().AddComponent<PiggyBankProgressBar>();
    bar.rectTransform = &barRect;
    bar.fillBar = &fill;
    bar.purchasableVisual = &marker;
    bar.purchasableAmountTMP = &buyAmount;
    bar.capAmountTMP = &capAmount;

    // The buy button and the greyed one that stands in for it while the bank is not full enough.
    auto& inactive = engine::MakeUiElement("InactiveButton", panel, {0, -240}, {520, 130});
    auto& inactiveImage = inactive.gameObject().AddComponent<engine::Image>();
    inactiveImage.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 40));
    inactiveImage.setType(engine::Image::Type::Sliced);
    inactiveImage.setColor(Color(0.5f, 0.5f, 0.5f, 0.6f));
    ui::LocalizedLabel("Label", inactive, "piggy-bank-locked", {0, 0}, {500, 110}, 38, "TextOnColor");
    popup.inactiveButton = &inactive.gameObject();
    auto& buy = Button<PurchasePiggyBankButton>("PurchaseButton", panel, "buy", {0, -240}, {520, 130}, true);
    buy.gameObject().AddComponent<engine::CanvasGroup>();
    // The price is written into the button's own label, found by its child name. If no child has
    // that name, priceTMP stays unset.
    if (auto* label = buy.transform().Find("Label")) buy.priceTMP = label->gameObject().GetComponent<engine::Text>();
    popup.piggyBankButton = &buy;

    auto& topUp = Button<ui::DefaultButton>("TopUpButton", panel, "piggy-bank-top-up", {0, -400}, {620, 120}, false);
    popup.rewardButton = &topUp;
    // The two fill steps share a centred row: a step that is done hides itself and the other stands
    // in the middle instead of off to one side.
    auto& steps = engine::MakeUiElement("FillSteps", panel, {0, -550}, {760, 120});
    auto& row = steps.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The layout only places the steps and leaves their size alone. Two steps of 360 with a gap of
    // 40 fill the 760 of the row exactly; a single one is centred with 200 free on each side.
    row.setChildControlWidth(false);
    row.setChildControlHeight(false);
    row.setChildForceExpandWidth(false);
    row.setChildForceExpandHeight(false);
    row.setSpacing(40);
    row.setChildAlignment(engine::TextAnchor::MiddleCenter);
    for (int order = 0; order < 2; ++order) {
        auto& step = Button<FillBarRewardedButton>(order == 0 ? "FillStep0" : "FillStep1", steps,
                                                   order == 0 ? "piggy-bank-step-1" : "piggy-bank-step-2",
                                                   {0, 0}, {360, 120}, false);
        step.order = order;
        popup.stepFillRewardButtons.emplace_back(&step);
    }
    auto& noThanks = Button<ui::DefaultButton>("NoThanksButton", panel, "no-thanks", {0, -690}, {400, 100}, false);
    popup.noThanksButton = &noThanks;
    // Placed under the root and not under the content, because the content disappears just before
    // this panel comes up.
    BuildOpenPanel(popup, rect);
}

} // namespace

// Each state is drawn once and then shared by everyone who asks. The map entry is held by
// reference: it is null on the first call and filled at the end, and the static map keeps the
// sprite for the rest of the run.
std::shared_ptr<engine::Sprite> PigSprite(PiggyBankState state) {
    static std::map<PiggyBankState, std::shared_ptr<engine::Sprite>> cache;
    auto& sprite = cache[state];
    if (sprite) return sprite;
    const Color body = state == PiggyBankState::Empty ? Color::FromBytes(0xE8, 0xB8, 0xC8)
        : state == PiggyBankState::Purchasable   ? Color::FromBytes(0xF0, 0x8C, 0xB4)
                                                 : Color::FromBytes(0xF5, 0xB8, 0x2E);
    // The shade for legs, ear and snout is derived from the body colour, so a new body colour
    // needs no second one. The empty pig's 232, 184, 200 becomes about 186, 129, 150.
    const Color dark = Color(body.r * 0.8f, body.g * 0.7f, body.b * 0.75f, 1);
    engine::VectorPicture picture;
    using VP = engine::VectorPicture;
    // The order of the shapes is the order of the layers: legs go in before the body that overlaps
    // their tops, and the snout before the nostrils, which use the body colour to stand out on it.
    for (float x : {0.3f, 0.42f, 0.58f, 0.7f})
        picture.shapes.push_back({{VP::Ellipse({x, 0.22f}, 0.05f, 0.09f)}, dark});
    picture.shapes.push_back({{VP::Ellipse({0.5f, 0.45f}, 0.36f, 0.27f)}, body});
    picture.shapes.push_back({{VP::RegularPolygon({0.66f, 0.69f}, 3, 0.09f, 20)}, dark});
    picture.shapes.push_back({{VP::Ellipse({0.85f, 0.45f}, 0.08f, 0.07f)}, dark});
    picture.shapes.push_back({{VP::Ellipse({0.84f, 0.46f}, 0.015f, 0.02f), VP::Ellipse({0.88f, 0.44f}, 0.015f, 0.02f)}, body});
    picture.shapes.push_back({{VP::Ellipse({0.7f, 0.53f}, 0.025f, 0.03f)}, Color::FromBytes(0x30, 0x20, 0x28)});
    picture.shapes.push_back({{VP::Ellipse({0.45f, 0.68f}, 0.1f, 0.018f)}, Color::FromBytes(0x50, 0x30, 0x38)});
    // Gems above the slot show the state: none when empty, one when purchasable, three when full.
    if (state != PiggyBankState::Empty) {
        const Color gem = Color::FromBytes(0x4F, 0xB3, 0xF0);
        picture.shapes.push_back({{VP::RegularPolygon({0.45f, 0.8f}, 4, 0.06f)}, gem});
        if (state == PiggyBankState::Full) {
            picture.shapes.push_back({{VP::RegularPolygon({0.33f, 0.85f}, 4, 0.05f)}, gem});
            picture.shapes.push_back({{VP::RegularPolygon({0.57f, 0.86f}, 4, 0.05f)}, gem});
        }
    }
    sprite = engine::VectorPictureSprite(picture, 256);
    return sprite;
}

void EnsurePiggyBankPopupTemplate() {
    // Passes the builder itself, so nothing is built by this call.
    engine::Templates::RegisterOnce("Popups/PiggyBankPopup", BuildPiggyBankPopup);
}

economy::CurrencyPanelHandler& MakePiggyBankCounter(engine::Transform& parent, engine::Vector2 position) {
    auto& panel = economy::MakeCurrencyPanel(parent, "PiggyBankCounter", foundation::CurrencyID::PiggyBankID, position);
    auto& object = panel.gameObject();
    // The whole pill takes the tap.
    if (auto* pill = object.GetComponent<engine::Image>()) pill->setRaycastTarget(true);
    // A button is added only if the currency panel did not bring one, which avoids two on the same
    // object.
    if (!object.GetComponent<engine::Button>()) object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ui::DefaultButton>();
    button.description = "PiggyBankCounter";
    auto& counter = object.AddComponent<PiggyBankCounter>();
    // The icon and the amount are looked up by child name. If the currency panel names them
    // differently, the counter's fields stay unset without an error.
    if (auto* icon = object.transform().Find("Icon")) counter.piggyIcon = icon->gameObject().GetComponent<engine::Image>();
    if (auto* amount = object.transform().Find("Amount")) counter.amountText = amount->gameObject().GetComponent<engine::Text>();
    return panel;
}

} // namespace store
