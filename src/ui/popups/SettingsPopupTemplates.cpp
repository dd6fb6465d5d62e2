/*
 * Builds the object trees of the settings popup and the language popup in code. Each builder
 * starts from the shared fading root, adds the popup component, then the dim and the panel, and
 * stores the buttons or toggles it makes in the popup's fields, where the popup's own code finds
 * them. Helpers in the anonymous namespace draw the sliding switches and the theme icon. Click and
 * theme handlers hold object handles instead of references, so one that runs after its target has
 * gone does nothing.
 */
#include "ui/popups/SettingsPopupTemplates.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/buttons/BaseButton.h"
#include "ui/buttons/RestorePurchasesButton.h"
#include "ui/buttons/SettingToggles.h"
#include "ui/buttons/ToggleButtonBehaviour.h"
#include "ui/buttons/ToggleGroupHandler.h"
#include "ui/buttons/TutorialButtonHandler.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/PopupLayouts.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/theme/ThemeHandlerEvent.h"
#include "ui/theme/ThemeHandlers.h"

namespace ui {

namespace {
using engine::Color;
using engine::Vector2;

// Used for the tappable area as well as for both tracks, so what is seen and what reacts to touch
// have the same size.
constexpr Vector2 kSwitchSize{150, 76};
constexpr float kRowStep = 118;

// A null colorName leaves the part in its fixed color with no theme handler, as for the ball.
engine::Image& SwitchPart(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                          std::shared_ptr<engine::Sprite> sprite, Color color, const char* colorName) {
    auto& rt = engine::MakeUiElement(name, parent, position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setType(engine::Image::Type::Sliced);
    image.setColor(color);
    // The part must not catch touches itself; they belong to the switch's own image, which covers
    // the same area.
    image.setRaycastTarget(false);
    if (colorName) {
        auto& themed = rt.gameObject().AddComponent<ThemeHandlerImageColor>();
        themed.colorName = colorName;
        themed.keepAlpha = true; // the switch fades its on and off tracks
    }
    return image;
}

// A sliding switch drawn by ToggleButtonBehaviour over the toggle T.
template <typename T> T& BuildSwitch(const std::string& name, engine::Transform& parent, Vector2 position) {
    auto& rt = engine::MakeUiElement(name, parent, position, kSwitchSize);
    // Fully transparent: it draws nothing and gives the button a surface to be touched on.
    auto& hit = rt.gameObject().AddComponent<engine::Image>();
    hit.setColor(Color(0, 0, 0, 0));
    rt.gameObject().AddComponent<engine::Button>();
    auto& toggle = rt.gameObject().AddComponent<T>();
    toggle.description = name;
    auto& look = rt.gameObject().AddComponent<ToggleButtonBehaviour>();
    const auto track = engine::ShapeSprites::RoundedRect(128, 64, 32);
    // The order of creation is the order of stacking: the off track, the on track over it, and the
    // ball last, on top of both.
    look.offBackground = &SwitchPart("Off", rt, {0, 0}, kSwitchSize, track, Color::FromBytes(0xDC, 0xD6, 0xCE),
                                     "ButtonSecondary");
    look.onBackground = &SwitchPart("On", rt, {0, 0}, kSwitchSize, track, Color::FromBytes(0x6A, 0xAA, 0x64),
                                    "ButtonPrimary");
    auto& ball = SwitchPart("Ball", rt, {-37, 0}, {64, 64}, engine::ShapeSprites::Circle(128), Color::white(), nullptr);
    look.ballTransform = &ball.transform();
    // Two empty objects mark the ends of the ball's way. With its radius of 32, the ball at 37
    // reaches to 69 of the track's half width of 75, which leaves the same gap of 6 as above and
    // below it. Change the track size, the ball size and these offsets together.
    look.ballOffPosition = &engine::MakeUiElement("BallOff", rt, {-37, 0}, {0, 0}).gameObject();
    look.ballOnPosition = &engine::MakeUiElement("BallOn", rt, {37, 0}, {0, 0}).gameObject();
    return toggle;
}

// One switch row of the settings: its localized name on the left, the switch on the right.
template <typename T> void SwitchRow(engine::RectTransform& panel, const std::string& name, const std::string& key, float y) {
    // Measured from the panel's middle, the label spans -370 to 190 and the switch at 300 spans
    // 225 to 375, so a longer label area would run into the switch.
    auto& label = LocalizedLabel(name + "Label", panel, key, {-90, y}, {560, 90}, 46);
    label.setAlignment(engine::TextAlignment::Left);
    BuildSwitch<T>(name, panel, {300, y});
}
// A sun in the light theme, a moon in the dark one, before the dark-mode switch.
void BuildThemeIcon(engine::RectTransform& panel, float y) {
    // At -415 with a width of 64 the icon ends at -383, just left of where the row's label begins.
    auto& icon = engine::MakeUiElement("ThemeIcon", panel, {-415, y}, {64, 64});
    auto& sun = engine::MakeLabel("Sun", icon, "\xE2\x98\x80", {0, 0}, {64, 64}, 50, Color::FromBytes(0xF5, 0xA6, 0x23));
    auto& moon = engine::MakeLabel("Moon", icon, "\xE2\x98\xBE", {0, 0}, {64, 64}, 50, Color::FromBytes(0xEB, 0xE3, 0xD9));
    auto& events = icon.gameObject().AddComponent<ThemeHandlerEvent>();
    // Makes a handler that sets one object to a fixed state. It captures a handle and the flag by
    // value, since the references passed in do not outlive the build.
    const auto shows = [](engine::GameObject& object, bool active) {
        return [target = engine::ObjectRef<engine::GameObject>(&object), active] {
            if (target) target->SetActive(active);
        };
    };
    // Each symbol follows its own theme only: going from light to dark, the light theme's disabled
    // event hides the sun and the dark theme's enabled event shows the moon.
    for (auto [theme, object] : {std::pair{ThemeType::Light, &sun.gameObject()}, std::pair{ThemeType::Dark, &moon.gameObject()}}) {
        auto& details = events.AddThemeDetails(theme);
        details.onThemeEnabled.Add(shows(*object, true)).Forget(); // the icon's own children
        details.onThemeDisabled.Add(shows(*object, false)).Forget();
    }
}
} // namespace

// Pairs of locale code and the language's name in that language. Their order is the order of the
// rows and of the chooser's toggles.
const std::vector<std::pair<std::string, std::string>>& ChooserLanguages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, std::string>> languages = {
        {"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"},
        {"it", "Italiano"}, {"pt", "Português"}, {"es", "Español"},
    };
    return languages;
}

void BuildSettingsPopup(engine::GameObject& root) {
    auto& rt = BuildFadingPopupRoot(root);
    // Added before the dim and the close button, which both take the popup as an argument.
    auto& popup = root.AddComponent<SettingsPopup>();
    BuildPopupDim(rt, popup, true);
    auto& panel = BuildPopupPanel(rt, {940, 1560});
    auto& title = LocalizedLabel("Title", panel, "settings", {0, 680}, {700, 110}, 68, "Title");
    title.setFontStyle(engine::FontStyle::Bold);
    BuildCloseButton(panel, popup);

    // Each row after the first lowers y by 118 before using it: 520, 402, 284, 166, 48, -70 and
    // -188. A further row would land at -306 and reach into the buttons that start at -325.
    float y = 520;
    SwitchRow<ToggleSoundButton>(panel, "SoundToggle", "sound", y);
    SwitchRow<ToggleMusicButton>(panel, "MusicToggle", "music", y -= kRowStep);
    SwitchRow<ToggleHapticButton>(panel, "HapticToggle", "haptics", y -= kRowStep);
    SwitchRow<ToggleNotificationsButton>(panel, "NotificationsToggle", "notifications", y -= kRowStep);
    SwitchRow<ToggleHintButton>(panel, "HintToggle", "hint-buttons", y -= kRowStep);
    SwitchRow<ToggleDarkModeButton>(panel, "DarkModeToggle", "dark-mode", y -= kRowStep);
    // Has to follow the dark-mode row directly, as it reuses that row's y of -70.
    BuildThemeIcon(panel, y);
    SwitchRow<ToggleColorBlindModeButton>(panel, "ColorBlindToggle", "color-blind-mode", y -= kRowStep);

    // Two columns at -215 and 215 leave a gap of 10 between buttons 420 wide; rows 140 apart leave
    // 30 between buttons 110 high.
    constexpr Vector2 kButton{420, 110};
    // Home and language share their place: the popup's state shows one of them.
    popup.languageButton = &LocalizedButton<DefaultButton>("LanguageButton", panel, "language", {-215, -380}, kButton);
    // Both buttons are built active on the same spot, so whoever opens the popup has to call
    // SetPopupState, which switches one of them off.
    popup.homeButton = &LocalizedButton<DefaultButton>("HomeButton", panel, "home", {-215, -380}, kButton, true);
    popup.tutorialButton = &LocalizedButton<TutorialButtonHandler>("TutorialButton", panel, "how-to-play", {215, -380}, kButton);
    popup.restorePurchasesButton =
        &LocalizedButton<RestorePurchasesButton>("RestorePurchasesButton", panel, "restore-purchases", {-215, -520}, kButton);
    popup.adChoicesButton = &LocalizedButton<DefaultButton>("AdChoicesButton", panel, "ad-choices", {215, -520}, kButton);
    // SettingsPopup::Initialize reads these handles to attach the clicks; a button not assigned by
    // then gets no handler from it.
    popup.eraseDataButton = &LocalizedButton<DefaultButton>("EraseDataButton", panel, "erase-data", {-215, -660}, kButton);
}

void BuildLanguagePopup(engine::GameObject& root) {
    auto& rt = BuildFadingPopupRoot(root);
    auto& popup = root.AddComponent<LanguagePopup>();
    BuildPopupDim(rt, popup, true);
    auto& panel = BuildPopupPanel(rt, {800, 1180});
    auto& title = LocalizedLabel("Title", panel, "language", {0, 500}, {600, 110}, 64, "Title");
    title.setFontStyle(engine::FontStyle::Bold);

    // Sits on the popup's root, so the chooser lives exactly as long as the popup.
    auto& chooser = root.AddComponent<ToggleGroupHandler>();
    popup.toggleGrouphandler = &chooser;
    engine::ObjectRef<ToggleGroupHandler> chooserRef(&chooser);
    const auto& languages = ChooserLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const auto& [code, name] = languages[i];
        // Six languages give rows at 340, 220, 100, -20, -140 and -260. A seventh would be
        // centered at -380 and reach down to -430, over the Done button, whose top edge is at
        // -395.
        const float y = 340 - static_cast<float>(i) * 120;
        auto& rowRt = engine::MakeUiElement("Language_" + code, panel, {0, y}, {640, 100});
        auto& image = rowRt.gameObject().AddComponent<engine::Image>();
        image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 40));
        image.setType(engine::Image::Type::Sliced);
        image.setColor(Color::FromBytes(0xDC, 0xD6, 0xCE));
        rowRt.gameObject().AddComponent<ThemeHandlerImageColor>().colorName = "ButtonSecondary";
        rowRt.gameObject().AddComponent<engine::Button>();
        auto& toggle = rowRt.gameObject().AddComponent<ToggleLanguageButton>();
        toggle.description = "Language_" + code;
        // The selected language is marked by a check; the label is the language's own name.
        auto& label = engine::MakeLabel("Label", rowRt, name, {-20, 0}, {480, 90}, 44, Color::FromBytes(0x4C, 0x4C, 0x4C));
        // Neither the label nor the check catches touches, so a tap anywhere on the row reaches
        // its button.
        label.setRaycastTarget(false);
        label.gameObject().AddComponent<ThemeHandlerTextColor>().colorName = "ButtonSecondaryText";
        auto& check = engine::MakeLabel("Check", rowRt, "\xE2\x9C\x93", {270, 0}, {80, 80}, 52,
                                        Color::FromBytes(0x6A, 0xAA, 0x64));
        check.setRaycastTarget(false);
        toggle.useChildObject = true;
        toggle.enabledChildObject = &check.gameObject();
        // An empty object of no size serves as the unselected look, so such a row simply shows no
        // check.
        toggle.disabledChildObject = &engine::MakeUiElement("NoCheck", rowRt, {270, 0}, {0, 0}).gameObject();
        // Added in loop order, so a toggle's place in the chooser equals its language's index,
        // which the click handler below relies on.
        chooser.toggles.push_back({&toggle, code});
        // Captured by value, because the loop counter is gone by the time a row is clicked.
        const int index = static_cast<int>(i);
        toggle.onPointerClickEvent.Add([chooserRef, index] {
            if (auto* c = chooserRef.Get()) c->SetActiveToggle(index);
        }).Forget();
    }

    // Closing keeps the chosen language for the next starts.
    auto keep = [chooserRef] {
        if (auto* c = chooserRef.Get()) c->SaveLocale();
    };
    // A tap on the background and the Done button each get a copy of the same save step, so the
    // choice is kept whichever way the popup is closed.
    popup.backgroundClickEvent.Add(keep).Forget(); // the popup's own parts
    auto& done = LocalizedButton<DefaultButton>("DoneButton", panel, "done", {0, -450}, {400, 110}, true);
    engine::ObjectRef<LanguagePopup> self(&popup);
    // Saves first, while the chooser surely still exists, then closes. A tap while the popup is
    // appearing or already disappearing saves again but does not start another disappear.
    done.onPointerClickEvent
        .Add([self, keep] {
            keep();
            if (self && self->UIState() == UIState::IsVisible) self->Disappear();
        })
        .Forget();
}

} // namespace ui
