/*
 * Builds each dialog in code under the root object it is given. MakeFrame lays down the shared
 * canvas, backdrop and panel, then the builder adds labels and buttons to the panel. The view
 * component goes on the root last and receives pointers to the widgets, so those must exist first.
 * The builders attach no click handlers and show nothing themselves; that is left to the view and
 * whoever drives it.
 */
#include "privacy/dialogs/PrivacyDialogTemplates.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "privacy/dialogs/CustomAgeCheckDialogView.h"
#include "privacy/dialogs/CustomGdprDialogView.h"

namespace framework::privacy {
namespace {

using engine::Color;

const Color kInk = Color::FromBytes(0x20, 0x21, 0x24);
// Shared by the message text of both dialogs and the Options button, so a change here shows in all
// of them.
const Color kGrey = Color::FromBytes(0x5F, 0x63, 0x68);
const Color kGreen = Color::FromBytes(0x6A, 0xAA, 0x64);

// The canvas, its dimmed backdrop (it takes the taps meant for what lies below) and the panel.
engine::RectTransform& MakeFrame(engine::GameObject& root, engine::Vector2 panelSize) {
    engine::Object::DontDestroyOnLoad(root);
    root.AddComponent<engine::Canvas>().setSortingOrder(PrivacyDialogSortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::CanvasGroup>();
    // The zero size does not matter, because StretchToParent makes the backdrop follow the root's
    // size, whatever the screen.
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    // Black at 170 of 255, about two thirds opaque, so the screen below stays faintly visible.
    dim.gameObject().AddComponent<engine::Image>().setColor(Color::FromBytes(0, 0, 0, 170));
    auto& panel = engine::MakeUiElement("Panel", root.transform(), {0, 0}, panelSize);
    auto& image = panel.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    // Slicing keeps the rounded corners in shape while the small square sprite is stretched to the
    // much larger panel.
    image.setType(engine::Image::Type::Sliced);
    image.setColor(Color::white());
    return panel;
}

engine::Text& MakeMessage(engine::RectTransform& panel, const std::string& text, engine::Vector2 position,
                          engine::Vector2 size) {
    auto& message = engine::MakeLabel("Message", panel, text, position, size, 38, kGrey);
    // The messages are longer than one line, so they must break within the given width.
    message.setEnableWordWrapping(true);
    return message;
}

} // namespace

void BuildAgeCheckDialog(engine::GameObject& root) {
    auto& panel = MakeFrame(root, {960, 1120});
    engine::MakeLabel("Title", panel, "How old are you?", {0, 440}, {880, 100}, 60, kInk);
    MakeMessage(panel, "We ask for your age to keep the game right for you. Your age is sent to our servers, never "
                       "shown to anyone.",
                {0, 300}, {860, 180});
    // Starts empty; the view gets this label below and the text is not set here.
    auto& age = engine::MakeLabel("Age", panel, "", {0, 110}, {600, 160}, 120, kInk);

    // The track, its fill and the round handle.
    auto& track = engine::MakeUiElement("AgeSlider", panel, {0, -60}, {780, 36});
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    trackImage.setSprite(engine::ShapeSprites::RoundedRect(64, 64, 18));
    trackImage.setType(engine::Image::Type::Sliced);
    trackImage.setColor(Color::FromBytes(0xDA, 0xDC, 0xE0));
    auto& fillArea = engine::StretchToParent(engine::MakeUiElement("FillArea", track, {0, 0}, {0, 0}));
    // Has no size of its own: the slider sizes it through setFillRect, inside an area that matches
    // the track.
    auto& fill = engine::MakeUiElement("Fill", fillArea, {0, 0}, {0, 0});
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.setSprite(engine::ShapeSprites::RoundedRect(64, 64, 18));
    fillImage.setType(engine::Image::Type::Sliced);
    fillImage.setColor(kGreen);
    // The fill covers part of the track, so it must not take the touches meant for the slider
    // there.
    fillImage.setRaycastTarget(false);
    auto& handleArea = engine::StretchToParent(engine::MakeUiElement("HandleArea", track, {0, 0}, {0, 0}));
    auto& handle = engine::MakeUiElement("Handle", handleArea, {0, 0}, {96, 96});
    handle.setPivot({0.5f, 0.5f});
    // Replaces the height of 96 given above. On an axis where the anchors stretch, this value is
    // added to the parent's size: over the 36 high track, 36 + 60 gives 96, which keeps the handle
    // round.
    handle.setSizeDelta({96, 60});
    auto& handleImage = handle.gameObject().AddComponent<engine::Image>();
    handleImage.setSprite(engine::ShapeSprites::Circle(96));
    handleImage.setColor(Color::FromBytes(0x53, 0x8D, 0x4E));
    // The slider sits on the track object itself and needs both rectangles, which is why it is
    // added after the fill and the handle exist.
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.setFillRect(&fill);
    slider.setHandleRect(&handle);

    auto& continueButton = engine::MakeTextButton("Continue", panel, "Continue", {0, -300}, {700, 140}, kGreen, 52);
    auto& privacyButton = engine::MakeTextButton("Privacy", panel, "Privacy policy", {0, -470}, {500, 90},
                                                 Color::FromBytes(0x78, 0x7C, 0x7E), 36);

    auto& view = root.AddComponent<CustomAgeCheckDialogView>();
    view.slider = &slider;
    view.ageLabel = &age;
    view.buttonContinue = &continueButton;
    view.buttonPrivacy = &privacyButton;
    // The default has to stay inside the range: 16 lies between 8 and 90. Change the three values
    // together.
    view.ageMin = 8;
    view.ageMax = 90;
    view.ageDefault = 16;
}

void BuildGdprDialog(engine::GameObject& root) {
    auto& panel = MakeFrame(root, {960, 1100});
    engine::MakeLabel("Title", panel, "Personalised ads", {0, 420}, {880, 100}, 60, kInk);
    MakeMessage(panel,
                "We and our partners use your data to show you ads that suit you and to find new players. You can "
                "change your choice at any time.",
                {0, 190}, {860, 320});
    auto& accept = engine::MakeTextButton("Accept", panel, "Accept", {0, -140}, {700, 140}, kGreen, 52);
    auto& options = engine::MakeTextButton("Options", panel, "Options", {0, -310}, {700, 120}, kGrey, 44);
    auto& notice = engine::MakeTextButton("PrivacyNotice", panel, "Privacy notice", {0, -460}, {500, 90},
                                          Color::FromBytes(0x78, 0x7C, 0x7E), 36);
    // The button pointers are null until the lines below run, so nothing that runs inside
    // AddComponent can rely on them.
    auto& view = root.AddComponent<CustomGdprDialogView>();
    view.buttonAccept = &accept;
    view.buttonOptions = &options;
    view.buttonPrivacyNotice = &notice;
}

} // namespace framework::privacy
