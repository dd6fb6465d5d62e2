/*
 * Builds the avatar popup from code and fills it with a grid of cells. Two builder functions
 * describe the popup and its cell, and EnsureAvatarTemplates registers them as templates.
 * InjectPopup lets the container inject the popup, and Construct keeps the service and the gem
 * icon. Initialize then makes a cell for each catalogue entry, places it and hands it its avatar.
 * Construct has to come before Initialize, which leaves the grid empty when it has no service.
 */
#include "economy/avatars/AvatarPopup.h"

#include "core/di/DiContainer.h"
#include "economy/avatars/AvatarUIItem.h"
#include "economy/avatars/IAvatarService.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/panels/ScalePanelExtension.h"
#include "ui/theme/ThemeHandlers.h"

namespace economy {
namespace {

using engine::Color;

template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}

// Raycasts are off unless a caller turns them on again, so decoration drawn over a button does not
// swallow its clicks.
engine::Image& AddImage(engine::RectTransform& rt, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

// Lays out one cell: a face that takes the clicks, with the selection ring, hard lock, soft lock
// and buy ring stacked over it as siblings. The parts for all states exist together, and the item
// keeps a reference to each so that its Setup can switch them on and off.
void BuildItem(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({AvatarPopup::kCellSize, AvatarPopup::kCellSize});
    auto& item = root.AddComponent<AvatarUIItem>();

    auto& face = engine::MakeUiElement("Face", rt, {0, 0}, {170, 170});
    auto& backdrop = AddImage(face, engine::ShapeSprites::Circle(170), Color::FromBytes(0xEE, 0xE8, 0xE0));
    backdrop.setRaycastTarget(true);
    Themed<ui::ThemeHandlerImageColor>(face.gameObject(), "PanelBorder");
    item.button = &face.gameObject().AddComponent<engine::Button>();
    // The image starts without a sprite; AvatarUIItem::Init paints the avatar's own icon into it.
    auto& icon = engine::MakeUiElement("Icon", face, {0, 0}, {110, 110});
    item.avatarIcon = &AddImage(icon, nullptr, Color::white());

    auto& selected = engine::MakeUiElement("Selected", rt, {0, 0}, {186, 186});
    AddImage(selected, engine::ShapeSprites::Ring(186, 9), Color::FromBytes(0x6A, 0xAA, 0x64));
    item.selectedImage = &selected.gameObject();

    auto& hardLock = engine::MakeUiElement("HardLock", rt, {0, 0}, {170, 170});
    AddImage(hardLock, engine::ShapeSprites::Circle(170), Color::FromBytes(0, 0, 0, 120));
    // A child of the dark disc, so it shows and hides with it, yet with its own transform, so the
    // shake moves the lock and not the disc.
    auto& lock = engine::MakeUiElement("Lock", hardLock, {0, 0}, {80, 80});
    AddImage(lock, CurrencyIconSprites::Paint({"lock", "#D8D2CA"}), Color::white());
    item.hardLock = &hardLock.gameObject();
    item.lockToAnimate = &lock;

    auto& softLock = engine::MakeUiElement("SoftLock", rt, {0, 0}, {170, 170});
    AddImage(softLock, engine::ShapeSprites::Circle(170), Color::FromBytes(0, 0, 0, 60));
    item.softLock = &softLock.gameObject();
    auto& buy = engine::MakeUiElement("BuyToggle", rt, {0, 0}, {170, 170});
    AddImage(buy, engine::ShapeSprites::Ring(170, 10), Color::FromBytes(0xF3, 0x9C, 0x12));
    item.buyToggle = &buy.gameObject();

    // The price, moved between the soft lock and the buy state.
    auto& price = engine::MakeUiElement("GemAmountPanel", softLock, {0, -70}, {150, 56});
    // Sliced drawing lets the 60 by 60 sprite fill the 150 by 56 panel without distorting its
    // rounded corners.
    auto& pill = AddImage(price, engine::ShapeSprites::RoundedRect(60, 60, 28), Color::white());
    pill.setType(engine::Image::Type::Sliced);
    // Initialize finds this child by the name "Gem" to give it the currency's icon, so the two
    // names must stay the same.
    auto& gem = engine::MakeUiElement("Gem", price, {-45, 0}, {44, 44});
    AddImage(gem, nullptr, Color::white()).setPreserveAspect(true);
    item.priceText = &engine::MakeLabel("Price", price, "0", {20, 0}, {90, 56}, 36, Color::FromBytes(0x4C, 0x4C, 0x4C));
    item.gemAmountPanel = &price;
}

void BuildPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<AvatarPopup>();
    engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>();
    // Made before the panel, so it lies behind it. The dimming image and the button share this
    // object, which makes the area around the panel clickable.
    auto& backdrop =
        engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    auto& dim = backdrop.gameObject().AddComponent<engine::Image>();
    dim.setColor(Color::FromBytes(0, 0, 0, 150));
    Themed<ui::ThemeHandlerImageColor>(backdrop.gameObject(), "Overlay");
    popup.background = &dim;
    popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();

    auto& panel = engine::MakeUiElement("Panel", root.transform(), {0, 0}, {920, 1100});
    auto& panelImage = AddImage(panel, engine::ShapeSprites::RoundedRect(120, 120, 48), Color::white());
    panelImage.setType(engine::Image::Type::Sliced);
    // The panel catches raycasts itself, so a click on it does not fall through to the
    // background's button.
    panelImage.setRaycastTarget(true);
    Themed<ui::ThemeHandlerImageColor>(panel.gameObject(), "Panel");
    panel.gameObject().AddComponent<ui::ScalePanelExtension>();
    auto& title = engine::MakeLabel("Title", panel, "Avatars", {0, 450}, {800, 100}, 64, Color::FromBytes(0x2C, 0x3E, 0x50));
    Themed<ui::ThemeHandlerTextColor>(title.gameObject(), "Title");
    // Four cells of 200 make the list 800 wide, which leaves 60 on each side of the 920 wide
    // panel.
    auto& list = engine::MakeUiElement("Avatars", panel, {0, -40}, {AvatarPopup::kCellSize * AvatarPopup::kColumns, 800});
    popup.avatarsParent = &list;
}

} // namespace

void AvatarPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void AvatarPopup::Construct(std::shared_ptr<IAvatarService> avatarService, std::shared_ptr<core::DiContainer> container) {
    avatarService_ = std::move(avatarService);
    // Stored as a weak pointer, so the popup does not prolong the container's life; Initialize
    // locks it when it makes the cells. Without a gem currency priceIcon_ stays null.
    container_ = container;
    if (container)
        if (auto gems = container->TryResolve<CurrencyScriptable>(foundation::CurrencyID::GemID))
            priceIcon_ = gems->IconSprite();
}

void AvatarPopup::Initialize() {
    BasePopup::Initialize();
    auto* parent = avatarsParent.Get();
    if (!avatarService_ || !parent) return;
    // The cell template has to be registered before the loop asks for it by name.
    EnsureAvatarTemplates();
    auto container = container_.lock();
    const auto& avatars = avatarService_->GetAvatars();
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        // The hook carries the container into the instantiation, so that the cell can be given its
        // services before Init uses them.
        auto* root = engine::Templates::Instantiate(avatarUIItem, parent, foundation::InjectFromHook(container));
        auto* item = root ? root->GetComponent<AvatarUIItem>() : nullptr;
        // A cell that could not be made leaves a gap, because positions follow the catalogue
        // index; Items() is then shorter than the catalogue and its indices no longer match.
        if (!item) continue;
        root->setName(avatars[i].id.empty() ? "Avatar" : avatars[i].id);
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        // Columns are centred on zero: column 0 sits at (0 - 1.5) * 200 = -300 and column 3 at
        // 300. Rows go down from 300, so index 5 (column 1, row 1) lands at (-100, 100).
        root->GetComponent<engine::RectTransform>()->setAnchoredPosition(
            {(column - (kColumns - 1) / 2.0f) * kCellSize, 300 - row * kCellSize});
        item->Init(avatars[i]);
        if (auto* panel = item->gemAmountPanel.Get())
            if (auto* gem = panel->Find("Gem")) gem->gameObject().GetComponent<engine::Image>()->setSprite(priceIcon_);
        items_.emplace_back(item);
    }
}

void EnsureAvatarTemplates() {
    engine::Templates::RegisterOnce("Popups/AvatarPopup", BuildPopup);
    engine::Templates::RegisterOnce(AvatarPopup::ItemTemplate, BuildItem);
}

} // namespace economy
