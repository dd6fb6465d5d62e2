/*
 * Builds the chest popups, the chest views and the progress bar as trees of UI elements. Each
 * builder creates its elements under a parent, adds the components and stores pointers to the
 * parts in the popup's, view's or bar's fields, which is how the running code reaches them. The
 * popup builders receive a root object and are registered by path in EnsureChestPopupTemplates.
 * The tutorial popups and the views share one template function each and differ in type, name,
 * text keys and skin, and both get their bar from MakeChestProgressBar.
 */
#include "store/chests/ChestTemplates.h"

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "store/chests/ChestArt.h"
#include "store/chests/ChestBasePopup.h"
#include "store/chests/ChestProgressBar.h"
#include "store/chests/ChestTutorialPopups.h"
#include "store/chests/ChestViews.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupLayouts.h"

namespace store {

namespace {
using engine::Color;

// Raycasts are turned off so that a decorative picture can't take a tap meant for the button or
// tap area it is drawn with.
engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, Color color = Color::white()) {
    auto& rect = engine::MakeUiElement(name, parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

void BuildChestPopup(engine::GameObject& root) {
    // Named by its type: scenarios tap "PopupCanvas/ChestBasePopup/TapArea".
    root.setName("ChestBasePopup");
    auto& rect = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<ChestBasePopup>();
    auto& dim = ui::BuildPopupDim(rect, popup, false);
    dim.setColor(Color(0.05f, 0.04f, 0.12f, 0.85f));
    popup.ribbon = &Picture("Ribbon", rect, {0, 780}, {860, 150}, engine::ShapeSprites::RoundedRect(256, 64, 30),
                            Color::FromBytes(0xE0, 0x4F, 0x5F));
    auto& title = ui::LocalizedLabel("Title", rect, "level-chest", {0, 785}, {800, 120}, 72, "TextOnColor");
    title.setFontStyle(engine::FontStyle::Bold);
    popup.chestTitle = &title;
    auto& picture = BuildChestPicture(rect, "Chest", 620, "level");
    // Zero scale on x and y keeps the chest invisible until something scales it up.
    picture.transform().setLocalScale({0, 0, 1});
    popup.chest = picture.graphic.Get();
    // A bare marker without an image: it draws nothing and only gives the popup a position for
    // rewards.
    auto& anchor = engine::MakeUiElement("RewardPosition", rect, {0, 0}, {10, 10});
    popup.rewardPosition = &anchor;
    auto& caption = ui::LocalizedLabel("TapToOpen", rect, "tap-to-open", {0, -560}, {900, 100}, 60, "TextOnColor");
    caption.setFontStyle(engine::FontStyle::Bold);
    popup.tapToOpenText = &caption;
    auto& area = engine::StretchToParent(engine::MakeUiElement("TapArea", rect, {0, 0}, {0, 0}));
    // The image is fully transparent but keeps its raycast setting, unlike those made by Picture,
    // so the button added next has a surface to be tapped on. Stretched over the root, it takes
    // taps well outside the chest itself.
    area.gameObject().AddComponent<engine::Image>().setColor(Color(0, 0, 0, 0));
    area.gameObject().AddComponent<engine::Button>();
    popup.tapArea = &area;
}

// Popup has to offer chestProgressBar and closeButton fields, and the name should stay equal to
// the last part of the path the popup is registered under.
template <typename Popup>
void BuildTutorialPopup(engine::GameObject& root, const char* name, const char* titleKey, const char* infoKey,
                        const char* skin) {
    root.setName(name);
    auto& rect = ui::BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<Popup>();
    ui::BuildPopupDim(rect, popup, true);
    auto& panel = ui::BuildPopupPanel(rect, {860, 980});
    auto& title = ui::LocalizedLabel("Title", panel, titleKey, {0, 380}, {760, 100}, 64, "Title");
    title.setFontStyle(engine::FontStyle::Bold);
    Picture("ChestIcon", panel, {0, 160}, {300, 300}, ChestIconSprite(skin));
    ui::LocalizedLabel("Info", panel, infoKey, {0, -60}, {760, 170}, 42);
    // The bar still reads "0/0" at this point; the popup's Initialize puts in the required and
    // current amounts.
    popup.chestProgressBar = &MakeChestProgressBar(panel, "ProgressBar", {0, -210}, {600, 64});
    auto& close = ui::LocalizedButton<ui::DefaultButton>("CloseButton", panel, "close", {0, -370}, {380, 110}, true);
    popup.closeButton = &close;
}

// This wrapper and the next fix the template's extra arguments, leaving functions that take just
// the root, the same shape as BuildChestPopup, so all three can be registered alike.
void BuildLevelChestTutorial(engine::GameObject& root) {
    BuildTutorialPopup<LevelChestTutorialPopup>(root, "LevelChestTutorialPopup", "level-chest", "level-chest-info",
                                                "level");
}
void BuildStarChestTutorial(engine::GameObject& root) {
    BuildTutorialPopup<StarChestTutorialPopup>(root, "StarChestTutorialPopup", "star-chest", "star-chest-info",
                                               "star");
}

// The hit image, the button and the view sit on one object on purpose: the view finds its
// DefaultButton with GetComponent on its own game object, so moving the button to a child would
// leave taps unanswered.
template <typename View>
View& MakeChestView(engine::Transform& parent, const char* name, engine::Vector2 position, const char* skin) {
    auto& rect = engine::MakeUiElement(name, parent, position, {220, 250});
    auto& hit = rect.gameObject().AddComponent<engine::Image>();
    // Invisible, yet it makes the whole 220 by 250 area tappable, including the gaps around the
    // icon.
    hit.setColor(Color(0, 0, 0, 0));
    rect.gameObject().AddComponent<engine::Button>();
    auto& button = rect.gameObject().AddComponent<ui::DefaultButton>();
    button.description = name;
    auto& view = rect.gameObject().AddComponent<View>();
    Picture("Icon", rect, {0, 30}, {190, 190}, ChestIconSprite(skin));
    view.progressBar = &MakeChestProgressBar(rect, "ProgressBar", {0, -95}, {200, 48});
    // The label takes the same place as the bar, at y -95, because the view shows one or the
    // other. It starts inactive to match the view's initial state of 0, still filling.
    auto& ready = ui::LocalizedLabel("Ready", rect, "tap-to-open", {0, -95}, {240, 56}, 30, "Title");
    ready.setFontStyle(engine::FontStyle::Bold);
    ready.gameObject().SetActive(false);
    view.readyVisual = &ready.gameObject();
    return view;
}

} // namespace

// The track image and the slider share the outer element, and the slider shows its value through
// the nested Fill element. The text is created after the fill and sized from the bar's height: a
// bar 48 high gets a font size of 48 * 0.62 = 29.76.
ChestProgressBar& MakeChestProgressBar(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                                       engine::Vector2 size) {
    auto& rect = engine::MakeUiElement(name, parent, position, size);
    auto& track = rect.gameObject().AddComponent<engine::Image>();
    track.setSprite(engine::ShapeSprites::RoundedRect(128, 48, 22));
    track.setType(engine::Image::Type::Sliced);
    track.setColor(Color::FromBytes(0x3B, 0x34, 0x4A));
    track.setRaycastTarget(false);
    auto& fillArea = engine::StretchToParent(engine::MakeUiElement("FillArea", rect, {0, 0}, {0, 0}));
    auto& fill = engine::StretchToParent(engine::MakeUiElement("Fill", fillArea, {0, 0}, {0, 0}));
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.setSprite(engine::ShapeSprites::RoundedRect(128, 48, 22));
    fillImage.setType(engine::Image::Type::Sliced);
    fillImage.setColor(Color::FromBytes(0x5C, 0xC2, 0x5A));
    fillImage.setRaycastTarget(false);
    auto& slider = rect.gameObject().AddComponent<engine::Slider>();
    slider.setFillRect(&fill);
    // The slider is display only; without this a player could drag the progress.
    slider.setInteractable(false);
    auto& text = engine::MakeLabel("PercentText", rect, "0/0", {0, 0}, {size.x, size.y}, size.y * 0.62f, Color::white());
    text.setFontStyle(engine::FontStyle::Bold);
    auto& bar = rect.gameObject().AddComponent<ChestProgressBar>();
    bar.slider = &slider;
    bar.percentText = &text;
    // Comes after both references are set, since SetProgress skips parts that are missing. With
    // requiredAmount still 0 the ratio is 1, so a new bar is full until its owner sets a
    // requirement and calls SetProgress again.
    bar.SetProgress(0);
    return bar;
}

// The name becomes both the element's name and its button's description, so renaming it changes
// how the button is described too.
LevelChestView& MakeLevelChestView(engine::Transform& parent, engine::Vector2 position) {
    return MakeChestView<LevelChestView>(parent, "LevelChestView", position, "level");
}

StarChestView& MakeStarChestView(engine::Transform& parent, engine::Vector2 position) {
    return MakeChestView<StarChestView>(parent, "StarChestView", position, "star");
}

// The last part of each path equals the name its builder gives the root. Change them together with
// the popup's type name.
void EnsureChestPopupTemplates() {
    engine::Templates::RegisterOnce("Popups/ChestBasePopup", BuildChestPopup);
    engine::Templates::RegisterOnce("Popups/LevelChestTutorialPopup", BuildLevelChestTutorial);
    engine::Templates::RegisterOnce("Popups/StarChestTutorialPopup", BuildStarChestTutorial);
}

} // namespace store
