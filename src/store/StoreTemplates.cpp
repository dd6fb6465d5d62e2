/*
 * Assembles the store's tiles, its popups and the scrolling view from plain UI elements.
 * EnsureStoreTemplates registers a builder per name, and StoreHandler later instantiates the tiles
 * by the names that the store's sections give. A tile builder starts with TileRoot, puts its
 * pieces on the returned card and stores pointers to them in the tile component, which is how the
 * component reaches its own parts. BuildStoreView makes the list and wires the handler that fills
 * it. Siblings created later are drawn on top, so the order of creation matters.
 */
#include "store/StoreTemplates.h"

#include <utility>

#include "economy/currency/CurrencyIconSprites.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "store/StoreHandler.h"
#include "store/buttons/StoreButtons.h"
#include "store/offers/FreeBoosterOfferPopup.h"
#include "store/offers/FreeGemsOfferPopup.h"
#include "store/offers/PurchaseOfferPopups.h"
#include "store/popup/StorePopup.h"
#include "store/showcases/FreeGemShowCase.h"
#include "store/showcases/ProductShowCases.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/scroll/VerticalList.h"
#include "ui/theme/ThemeHandlers.h"

namespace store {
namespace {

using engine::Color;
using engine::Vector2;

// Shared by the tiles and the bundle popup's holder, so that a bundle tile fits both places.
constexpr float kTileWidth = 960;
const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);
const Color kPriceGreen = Color::FromBytes(0x6A, 0xAA, 0x64);

// A coloured rounded rectangle that lets touches through. Callers that make a button of it must
// switch the raycast target back on.
engine::Image& Fill(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size, Color color,
                    float radius = 36) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, radius));
    // Slicing keeps the corners round when the small square sprite is drawn as a wide tile.
    image.setType(engine::Image::Type::Sliced);
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

// The picture is painted from a shape name and a colour string. It keeps its proportions and lets
// touches through, so an icon on a button does not block it.
engine::Image& Icon(const std::string& name, engine::Transform& parent, Vector2 position, float size,
                    const char* shape, const char* color) {
    auto& rt = engine::MakeUiElement(name, parent, position, {size, size});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(economy::CurrencyIconSprites::Paint({shape, color}));
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text, Vector2 position,
                    Vector2 size, float fontSize, Color color = kInk, bool bold = true) {
    auto& label = engine::MakeLabel(name, parent, text, position, size, fontSize, color);
    if (bold) label.setFontStyle(engine::FontStyle::Bold);
    return label;
}

// A rounded price button of type T whose label ("Price") the button fills with the store's price.
template <typename T> T& PriceButton(engine::Transform& parent, Vector2 position, Vector2 size = {270, 110}) {
    auto& fill = Fill("BuyButton", parent, position, size, kPriceGreen, 40);
    // Fill turned touches off; without this line the button could not be pressed.
    fill.setRaycastTarget(true);
    fill.gameObject().AddComponent<engine::Button>();
    auto& button = fill.gameObject().AddComponent<T>();
    button.description = "BuyButton";
    // "..." shows until the button writes a price. The label is a little smaller than the button:
    // 270 by 110 gives 250 by 100.
    button.priceTMP = &Label("Price", fill.transform(), "...", {0, 0}, {size.x - 20, size.y - 10}, 46, Color::white());
    return button;
}

// The root of a tile: a layout entry of the tile's height and a coloured card as its first child.
engine::RectTransform& TileRoot(engine::GameObject& root, float height, Color card) {
    // The list's layout controls the height of its children but not their width. The height
    // therefore comes from the layout element and the width from the size set here, and a tile
    // needs both.
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({kTileWidth, height});
    auto& layout = root.AddComponent<engine::LayoutElement>();
    layout.setPreferredHeight(height);
    layout.setPreferredWidth(kTileWidth);
    // The card has to stay the root's first child: StoreHandler slides child 0 in from the side.
    auto& cardImage = Fill("Card", rt, {0, 0}, {kTileWidth, height}, card);
    // Stretched, so the card follows when the root's height changes.
    engine::StretchToParent(*cardImage.gameObject().GetComponent<engine::RectTransform>());
    // The card is returned, not the root. Pieces put on it slide in with it, while pieces put on
    // the root would stand still.
    return *cardImage.gameObject().GetComponent<engine::RectTransform>();
}

void BuildGemShowCase(engine::GameObject& root) {
    auto& card = TileRoot(root, 230, Color::FromBytes(0xD8, 0xEC, 0xFA));
    auto& tile = root.AddComponent<GemShowCase>();
    // The background is 16 smaller than the tile both ways, 944 by 214 in 960 by 230, which leaves
    // a rim of 8 in the card's colour.
    tile.backgroundTypeDetails.push_back(
        {BaseShowCaseData::DefaultKey, &Fill("Background", card, {0, 0}, {kTileWidth - 16, 214}, Color::FromBytes(0xE8, 0xF4, 0xFC)).gameObject()});
    Icon("Icon", card, {-360, 0}, 150, "gem", "#3FA7E8");
    tile.gemAmountTMP = &Label("Amount", card, "x0", {-90, 0}, {320, 110}, 72);
    tile.gemButton = &PriceButton<GemButton>(card, {300, 0});
}

// Shared by the bundle and the starter pack. The caller adds the tile component, since the two
// types differ, and passes it as the common base; the layout, the boosters and the buy button are
// then the same.
void BuildBundleLike(engine::GameObject& root, BundleShowCase& tile, Color cardColor, const char* iconColor) {
    auto& card = TileRoot(root, 440, cardColor);
    tile.backgroundTypeDetails.push_back(
        {BaseShowCaseData::DefaultKey, &Fill("Background", card, {0, 0}, {kTileWidth - 16, 424}, cardColor).gameObject()});
    // White at 35 percent opacity, so the header is a lighter band of whatever card colour the
    // caller chose.
    tile.headerTypeDetails.push_back(
        {BaseShowCaseData::DefaultKey, &Fill("Header", card, {0, 160}, {kTileWidth - 16, 100}, Color(1, 1, 1, 0.35f)).gameObject()});
    tile.bundleNameTMP = &Label("Name", card, "", {0, 160}, {900, 90}, 58);
    tile.nameDetailsList.push_back({BaseShowCaseData::DefaultKey, kInk});
    tile.iconTypeDetails.push_back({BaseShowCaseData::DefaultKey, &Icon("Icon", card, {-340, 20}, 170, "chest", iconColor).gameObject()});
    Icon("GemIcon", card, {-110, 40}, 80, "gem", "#3FA7E8");
    tile.gemAmountTmp = &Label("GemAmount", card, "x0", {40, 40}, {220, 80}, 56);
    struct Booster {
        board::BoosterType type;
        const char* name;
        const char* shape;
        const char* color;
    };
    // One row per booster slot. The type ties a slot to its view and amount label in the tile's
    // list, so a new booster needs a row here to appear on the tile.
    const Booster boosters[] = {{board::BoosterType::Hint, "Hint", "bulb", "#F4C430"},
                                {board::BoosterType::Hammer, "Hammer", "hammer", "#9B6B43"},
                                {board::BoosterType::Arrow, "Arrow", "arrow", "#E67E22"},
                                {board::BoosterType::Target, "Target", "target", "#E74C3C"},
                                {board::BoosterType::Skip, "Skip", "skip", "#8E44AD"}};
    // The slots stand side by side at x -300, -170, -40, 90 and 220, with a step equal to their
    // width of 130. A sixth would land at 350, under the offer badges' column.
    float x = -300;
    for (const auto& booster : boosters) {
        auto& view = engine::MakeUiElement(booster.name, card, {x, -90}, {130, 120});
        Icon("Icon", view, {0, 12}, 80, booster.shape, booster.color);
        auto& amount = Label("Amount", view, "x0", {0, -46}, {130, 44}, 34);
        // The tile gets the slot's whole object next to its label, so a slot can be hidden
        // together with its icon.
        tile.boosterTypeDetailsList.push_back({booster.type, &view.gameObject(), &amount});
        x += 130;
    }
    auto& badge = Fill("NoAds", card, {-360, -170}, {200, 60}, Color::FromBytes(0xE7, 0x4C, 0x3C), 28);
    ui::LocalizedLabel("Label", badge.transform(), "no-ads", {0, 0}, {190, 56}, 30, "TextOnColor");
    tile.noAdsBadge = &badge.gameObject();
    // This badge and the next one share one spot and size. They are listed by offer type, and
    // showing both at once would hide this one behind the other.
    auto& best = Fill("BestOffer", card, {360, 200}, {220, 56}, Color::FromBytes(0xF3, 0x9C, 0x12), 28);
    ui::LocalizedLabel("Label", best.transform(), "best-offer", {0, 0}, {210, 52}, 28, "TextOnColor");
    auto& popular = Fill("MostPopular", card, {360, 200}, {220, 56}, Color::FromBytes(0x8E, 0x44, 0xAD), 28);
    ui::LocalizedLabel("Label", popular.transform(), "most-popular", {0, 0}, {210, 52}, 28, "TextOnColor");
    tile.offerTypeDetails.push_back({IAPShowCaseData::OfferType::BestOffer, &best.gameObject()});
    tile.offerTypeDetails.push_back({IAPShowCaseData::OfferType::MostPopular, &popular.gameObject()});
    tile.bundleButton = &PriceButton<BundleButton>(card, {300, -170});
}

void BuildBundleShowCase(engine::GameObject& root) {
    auto& tile = root.AddComponent<BundleShowCase>();
    BuildBundleLike(root, tile, Color::FromBytes(0xF6, 0xE3, 0xC8), "#C58A4A");
}

void BuildStarterPackShowCase(engine::GameObject& root) {
    auto& tile = root.AddComponent<StarterPackShowCase>();
    BuildBundleLike(root, tile, Color::FromBytes(0xDD, 0xF0, 0xD5), "#6AAA64");
    // Fetched after BuildBundleLike, because TileRoot inside it adds the layout element; before
    // that call there is none to find.
    tile.layoutElement = root.GetComponent<engine::LayoutElement>();
}

void BuildRemoveAdsShowCase(engine::GameObject& root) {
    auto& card = TileRoot(root, 230, Color::FromBytes(0xF5, 0xD9, 0xD7));
    auto& tile = root.AddComponent<RemoveAdsShowCase>();
    // TileRoot has already added this element to the root. The tile keeps it because the element
    // decides how much height the list gives the tile.
    tile.layoutElement = root.GetComponent<engine::LayoutElement>();
    Icon("Icon", card, {-360, 0}, 140, "lock", "#E74C3C");
    ui::LocalizedLabel("Title", card, "remove-ads", {-90, 0}, {360, 110}, 56);
    tile.removeAdsButton = &PriceButton<RemoveAdsButton>(card, {300, 0});
}

// Hands back two things: the button as the result and its object through the visual parameter. The
// position is fixed, so all buttons made here for one tile lie on the same spot.
ui::DefaultButton& StateButton(engine::Transform& parent, const std::string& name, const std::string& key,
                               Color color, engine::ObjectRef<engine::GameObject>& visual) {
    auto& fill = Fill(name, parent, {300, 0}, {270, 110}, color, 40);
    fill.setRaycastTarget(true);
    fill.gameObject().AddComponent<engine::Button>();
    auto& button = fill.gameObject().AddComponent<ui::DefaultButton>();
    button.description = name;
    // An empty key makes no label; the locked button uses this and gets a countdown in its place.
    if (!key.empty()) ui::LocalizedLabel("Label", fill.transform(), key, {0, 0}, {250, 100}, 42, "TextOnColor");
    visual = &fill.gameObject();
    return button;
}

void BuildFreeGemShowCase(engine::GameObject& root) {
    auto& card = TileRoot(root, 230, Color::FromBytes(0xE4, 0xDC, 0xF5));
    // Made before the inner background so that it lies behind it. Being 16 larger both ways, it
    // shows as a border of 8 around the tile.
    auto& outline = Fill("Outline", card, {0, 0}, {kTileWidth, 230}, Color::FromBytes(0x8E, 0x44, 0xAD));
    engine::StretchToParent(*outline.gameObject().GetComponent<engine::RectTransform>());
    auto& inner = Fill("Inner", card, {0, 0}, {kTileWidth - 16, 214}, Color::FromBytes(0xF1, 0xEC, 0xFA));
    auto& tile = root.AddComponent<FreeGemShowCase>();
    tile.outline = &outline.gameObject();
    tile.backgroundTypeDetails.push_back({BaseShowCaseData::DefaultKey, &inner.gameObject()});
    Icon("Icon", card, {-360, 0}, 140, "gem", "#3FA7E8");
    tile.gemAmountTMP = &Label("Amount", card, "x0", {-170, 20}, {220, 90}, 64);
    ui::LocalizedLabel("Title", card, "free-gems", {-90, -60}, {380, 60}, 38);
    // The free, rewarded and locked buttons cover one another, so only one of them should be
    // active at a time.
    tile.freeButton = &StateButton(card, "FreeButton", "free", kPriceGreen, tile.freeButtonVisual);
    tile.rewardedButton =
        &StateButton(card, "RewardedButton", "watch-ad", Color::FromBytes(0x34, 0x98, 0xDB), tile.rewardedButtonVisual);
    auto& locked = StateButton(card, "LockedButton", "", Color::FromBytes(0xB0, 0xAA, 0xA2), tile.lockedButtonVisual);
    tile.countDownTMP = &Label("CountDown", locked.transform(), "", {0, 0}, {250, 100}, 44, Color::white());
    tile.lockedButton = &locked;
    // A new tile starts with the free button alone; the other two wait until they are switched on.
    tile.rewardedButton->gameObject().SetActive(false);
    tile.lockedButton->gameObject().SetActive(false);
}

// ---- popups

void BuildStorePopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<StorePopup>();
    // A tap on the dim does not close the store, so the close button below is needed. The popup
    // component is added before this line because the dim takes it as an argument.
    ui::BuildPopupDim(rt, popup, false);
    auto& panel = ui::BuildPopupPanel(rt, {1040, 1700});
    ui::LocalizedLabel("Title", panel, "store", {0, 770}, {700, 110}, 64, "Title").setFontStyle(engine::FontStyle::Bold);
    ui::BuildCloseButton(panel, popup);
    // The body is 140 shorter than the panel and moved down by 60, leaving 130 above for the title
    // and 10 below.
    auto& body = engine::MakeUiElement("Body", panel, {0, -60}, {1040, 1560});
    // The same view builder is used as elsewhere; the popup keeps only the handler, through which
    // it reaches the list.
    popup.storeHandler = &BuildStoreView(body);
}

void BuildFreeBoosterOfferPopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<FreeBoosterOfferPopup>();
    ui::BuildPopupDim(rt, popup, true);
    auto& panel = ui::BuildPopupPanel(rt, {860, 900});
    popup.titleText = &Label("Title", panel, "", {0, 340}, {780, 100}, 60);
    auto& pictures = engine::MakeUiElement("Booster", panel, {0, 90}, {260, 260});
    const std::pair<board::BoosterType, std::pair<const char*, const char*>> kinds[] = {
        {board::BoosterType::Arrow, {"arrow", "#E67E22"}}, {board::BoosterType::Hammer, {"hammer", "#9B6B43"}},
        {board::BoosterType::Hint, {"bulb", "#F4C430"}},   {board::BoosterType::Skip, {"skip", "#8E44AD"}},
        {board::BoosterType::Target, {"target", "#E74C3C"}}};
    // The pictures are stacked on one spot and listed by booster type, so the popup can show the
    // one on offer. As built, none of them is hidden.
    for (const auto& [type, look] : kinds)
        popup.boosterTypeDetailsList.push_back({type, &Icon(look.first, pictures, {0, 0}, 240, look.first, look.second).gameObject()});
    // The common parent of the pictures: moving it carries whichever picture is showing.
    popup.floatingVisual = &pictures.gameObject();
    popup.amountText = &Label("Amount", panel, "+1", {0, -110}, {300, 90}, 64);
    // The advert button and the gem button below have the same place and size. The popup gets both
    // as objects, so that it can switch between the two ways to pay.
    auto& ad = ui::LocalizedButton<ui::DefaultButton>("RewardedButton", panel, "watch-ad", {0, -300}, {460, 130}, true);
    popup.rewardedButton = &ad.gameObject();
    auto& gems = Fill("CurrencyButton", panel, {0, -300}, {460, 130}, kPriceGreen, 40);
    // This button is put together by hand because it holds an icon beside its price, and so it
    // needs its touches switched on like the other filled buttons.
    gems.setRaycastTarget(true);
    gems.gameObject().AddComponent<engine::Button>();
    auto& gemButton = gems.gameObject().AddComponent<ui::DefaultButton>();
    gemButton.description = "CurrencyButton";
    Icon("GemIcon", gems.transform(), {-80, 0}, 70, "gem", "#3FA7E8");
    popup.priceText = &Label("Price", gems.transform(), "40", {40, 0}, {200, 100}, 52, Color::white());
    popup.currencyButton = &gems.gameObject();
}

void BuildFreeGemsOfferPopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<FreeGemsOfferPopup>();
    ui::BuildPopupDim(rt, popup, true);
    auto& panel = ui::BuildPopupPanel(rt, {860, 820});
    ui::LocalizedLabel("Title", panel, "free-gems", {0, 300}, {780, 100}, 60, "Title").setFontStyle(engine::FontStyle::Bold);
    // The popup gets the picture's object and not the image, so it can move or hide the picture as
    // a whole.
    popup.visual = &Icon("Gems", panel, {0, 70}, 240, "gem", "#3FA7E8").gameObject();
    popup.amountText = &Label("Amount", panel, "40", {0, -120}, {300, 90}, 64);
    auto& claim = ui::LocalizedButton<ui::DefaultButton>("ClaimButton", panel, "watch-ad", {0, -280}, {460, 130}, true);
    popup.claimButton = &claim;
}

void BuildRemoveAdsPopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<RemoveAdsPopup>();
    ui::BuildPopupDim(rt, popup, true);
    auto& panel = ui::BuildPopupPanel(rt, {860, 980});
    ui::LocalizedLabel("Title", panel, "remove-ads", {0, 380}, {780, 100}, 64, "Title").setFontStyle(engine::FontStyle::Bold);
    popup.removeAdsIconTransform = engine::MakeUiElement("Icon", panel, {0, 130}, {260, 260}).gameObject().GetComponent<engine::RectTransform>();
    // The lock is a child of the transform the popup keeps, so it follows when that transform is
    // moved or scaled.
    Icon("Lock", *popup.removeAdsIconTransform, {0, 0}, 240, "lock", "#E74C3C");
    ui::LocalizedLabel("Message", panel, "remove-ads-message", {0, -90}, {760, 110}, 40);
    // The same button type as on the store's remove-ads tile, only wider: 420 by 130 gives its
    // price label 400 by 120.
    popup.removeAdsButton = &PriceButton<RemoveAdsButton>(panel, {0, -250}, {420, 130});
    popup.noThanksButton = &ui::LocalizedButton<ui::DefaultButton>("NoThanksButton", panel, "no-thanks", {0, -400}, {420, 100});
}

void BuildBundlePopup(engine::GameObject& root) {
    auto& rt = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<BundlePopup>();
    ui::BuildPopupDim(rt, popup, true);
    // No panel is built here; the tile itself is the popup's face. The holder's height of 440
    // matches the height BuildBundleLike gives the tile.
    auto& holder = engine::MakeUiElement("Bundle", rt, {0, 80}, {kTileWidth, 440});
    auto& tileObject = engine::GameObject::Create("BundleShowCase");
    // False keeps the tile's local placement, so it sits in the holder instead of holding on to
    // its place in the world.
    tileObject.transform().SetParent(&holder, false);
    // Calls the store tile's builder directly, so a change to the bundle tile changes this popup
    // too.
    BuildBundleShowCase(tileObject);
    popup.bundleShowCase = tileObject.GetComponent<BundleShowCase>();
    // The popup and the tile share one buy button. It exists only after the builder above has run.
    popup.bundleButton = popup.bundleShowCase->bundleButton;
    popup.noThanksButton = &ui::LocalizedButton<ui::DefaultButton>("NoThanksButton", rt, "no-thanks", {0, -260}, {420, 100});
    // An empty area above the tile, hidden until something switches it on.
    popup.timer = &engine::MakeUiElement("Timer", rt, {0, 360}, {400, 80}).gameObject();
    popup.timer->SetActive(false);
}

} // namespace

// Does nothing without a current world. The tile names are the constants that MakeStoreData puts
// into the sections; a model name with no builder here yields no tile, and StoreHandler logs a
// warning for it.
void EnsureStoreTemplates() {
    if (!engine::World::HasCurrent()) return;
    engine::Templates::RegisterOnce(templates::GemShowCase, BuildGemShowCase);
    engine::Templates::RegisterOnce(templates::BundleShowCase, BuildBundleShowCase);
    engine::Templates::RegisterOnce(templates::StarterPackShowCase, BuildStarterPackShowCase);
    engine::Templates::RegisterOnce(templates::RemoveAdsShowCase, BuildRemoveAdsShowCase);
    engine::Templates::RegisterOnce(templates::FreeGemShowCase, BuildFreeGemShowCase);
    engine::Templates::RegisterOnce("Popups/StorePopup", BuildStorePopup);
    engine::Templates::RegisterOnce("Popups/FreeBoosterOfferPopup", BuildFreeBoosterOfferPopup);
    engine::Templates::RegisterOnce("Popups/FreeGemsOfferPopup", BuildFreeGemsOfferPopup);
    engine::Templates::RegisterOnce("Popups/RemoveAdsPopup", BuildRemoveAdsPopup);
    engine::Templates::RegisterOnce("Popups/BundlePopup", BuildBundlePopup);
}

// top and bottom are the distances kept free inside the parent. The upper one is negated because
// offsets grow upwards: a top of 100 moves the upper edge down by 100.
StoreHandler& BuildStoreView(engine::Transform& parent, float top, float bottom) {
    auto& view = engine::StretchToParent(engine::MakeUiElement("StoreView", parent, {0, 0}, {0, 0}));
    view.setOffsetMax({0, -top});
    view.setOffsetMin({0, bottom});
    auto& handler = view.gameObject().AddComponent<StoreHandler>();
    auto& list = engine::StretchToParent(engine::MakeUiElement("List", view, {0, 0}, {0, 0}));
    auto [scroll, content] = ui::MakeVerticalList(list);
    auto& layout = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.setSpacing(28);
    layout.setPadding({0, 0, 20, 40});
    layout.setChildAlignment(engine::TextAnchor::UpperCenter);
    // Width is left to each child, so tiles keep their 960 and the button its 560. Height is taken
    // from the layout elements, and nothing is stretched to fill spare room.
    layout.setChildControlWidth(false);
    layout.setChildControlHeight(true);
    layout.setChildForceExpandWidth(false);
    layout.setChildForceExpandHeight(false);
    // The content grows with its tiles. Without this its height would not follow them, and the
    // scroll range would be wrong.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.setViewport(&list);

    // Lives inside the scrolling content, so it comes after the last tile and scrolls with the
    // list.
    auto& more = ui::LocalizedButton<ui::DefaultButton>("MoreOffersButton", content, "more-offers", {0, 0}, {560, 120}, true, 46);
    auto& moreLayout = more.gameObject().AddComponent<engine::LayoutElement>();
    moreLayout.setPreferredHeight(120);
    moreLayout.setPreferredWidth(560);
    // Hidden until StoreHandler has built a lite store with at least one tile.
    more.gameObject().SetActive(false);

    // A child of the view and not of the content, so the indicator stays in place when the list
    // scrolls, and it is drawn over the list because it is made later.
    auto& loading = engine::MakeUiElement("Loading", view, {0, 0}, {140, 140});
    auto& ring = loading.gameObject().AddComponent<engine::Image>();
    ring.setSprite(engine::ShapeSprites::Ring(128, 14));
    ring.setColor(kInk);
    ring.setRaycastTarget(false);

    // StoreHandler tests each of these before use, so a missing one raises no error: without
    // content, for example, no tile is made and the indicator stays on.
    handler.scrollRect = &scroll;
    handler.content = &content;
    handler.loading = &loading.gameObject();
    handler.moreOffersButton = &more;
    return handler;
}

} // namespace store
