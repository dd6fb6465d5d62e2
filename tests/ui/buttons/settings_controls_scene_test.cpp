/*
 * Checks three settings controls against the services they steer: the sound toggle with the sound
 * service, the language chooser with the localization service, and the settings panel with its
 * timed closing. In the first two the service holds the truth and the control shows it, so a test
 * changes one side and reads the other. Locale changes and animations need frames to take effect,
 * hence the runs between an action and its check.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationSettings.h"
#include "support/TempFolder.h"
#include "ui/buttons/ButtonSceneFixture.h"
#include "ui/buttons/SettingToggles.h"
#include "ui/buttons/ToggleGroupHandler.h"
#include "ui/buttons/ToggleSettingsButton.h"

namespace {

using Sounds = std::set<std::string>;

class SettingsControlsTest : public buttontest::ButtonSceneFixture {
protected:
    // The preferences go to a temporary folder, so a run neither reads nor alters stored settings.
    // The language test counts on starting in "en".
    SettingsControlsTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        engine::Application::SetSystemLocale("en-US");
    }
    test::TempFolder prefs;
};

TEST_F(SettingsControlsTest, TheSoundToggleShowsTheSwitchAndItsClickTurnsSoundOffSilently) {
    auto& toggle = MakeButton<ui::ToggleSoundButton>("Sound");
    RunFrames(1);
    EXPECT_TRUE(toggle.ToggleState());
    // The set read after this tap must be empty, so a press sound begun while sound was still on
    // has to have stopped as well.
    TapObject(toggle.gameObject());
    EXPECT_FALSE(sounds->IsSoundEnabled());
    EXPECT_FALSE(toggle.ToggleState()) << "the look follows the switch";
    // "ButtonDisabled" went through the sound service, which is off by now.
    EXPECT_EQ(TakeSounds(), Sounds{});
    // Asks for the on look while the service is off; the toggle goes back to what the service
    // says.
    toggle.SetToggleState(true);
    EXPECT_FALSE(toggle.ToggleState()) << "only the switch decides";

    // Now the service is on before the toggle's sound is requested, so the sound of the new state
    // is heard.
    TapObject(toggle.gameObject());
    EXPECT_TRUE(sounds->IsSoundEnabled());
    EXPECT_TRUE(TakeSounds().count("ButtonEnabled"));
}

TEST_F(SettingsControlsTest, TheLanguageChooserSelectsOneLanguageAndCanGoBack) {
    auto bus = std::make_shared<core::SignalBus>();
    auto settings = std::make_shared<foundation::LocalizationSettings>(
        foundation::LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR));
    auto localization = std::make_shared<foundation::LocalizationService>(bus, settings);
    // The locale is checked after two frames, here and after the later changes, as the service
    // does not promise it at once.
    RunFrames(2);
    ASSERT_EQ(localization->CurrentLocaleCode(), "en");

    auto& group = canvas->AddComponent<ui::ToggleGroupHandler>();
    group.Construct(core::Optional<foundation::LocalizationService>(localization));
    const char* codes[] = {"en", "fr", "de"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 200 apart and 150 high, starting at 100, 300 and 500, so the buttons do not
        // overlap and a tap meets one of them.
        auto& toggle = MakeButton<ui::BaseToggleButton>(codes[i], {100.0f, 100.0f + 200 * i, 300, 150});
        group.toggles.push_back({&toggle, codes[i]});
    }
    // Finds the entry whose code equals the current locale, here index 0, remembers "en" as the
    // code to go back to, and locks that toggle in its on state.
    group.FindAndSetToggle();
    EXPECT_EQ(group.CurrentIndex(), 0);
    EXPECT_EQ(group.PreLocaleCode(), "en");
    EXPECT_TRUE(group.toggles[0].toggle->ToggleState());
    EXPECT_FALSE(group.toggles[0].toggle->IsInteractable());

    // The selected language cannot be tapped off: an inactive tap changes nothing.
    TakeSounds();
    TapObject(group.toggles[0].toggle->gameObject());
    // Kept in a variable because TakeSounds stops the sources, so a second call would find
    // nothing.
    const auto inactiveTap = TakeSounds();
    EXPECT_TRUE(inactiveTap.count("ButtonInactive"));
    EXPECT_FALSE(inactiveTap.count("ButtonEnabled") || inactiveTap.count("ButtonDisabled"));
    EXPECT_TRUE(group.toggles[0].toggle->ToggleState());

    // Choosing index 1 also releases the old choice: toggle 0 goes off and can be tapped again.
    group.SetActiveToggle(1);
    RunFrames(2);
    EXPECT_EQ(localization->CurrentLocaleCode(), "fr");
    EXPECT_FALSE(group.toggles[0].toggle->ToggleState());
    EXPECT_TRUE(group.toggles[0].toggle->IsInteractable());
    EXPECT_TRUE(group.toggles[1].toggle->ToggleState());

    // Goes back to the code remembered by FindAndSetToggle.
    group.RevertLocale();
    RunFrames(2);
    EXPECT_EQ(localization->CurrentLocaleCode(), "en");
    // The same entry again selects nothing anew: the locale stays where RevertLocale put it.
    group.SetActiveToggle(1);
    RunFrames(2);
    EXPECT_EQ(localization->CurrentLocaleCode(), "en");

    // A locale without an entry leaves the chooser without a selection.
    ui::ToggleGroupHandler empty;
    empty.Construct(core::Optional<foundation::LocalizationService>(localization));
    empty.FindAndSetToggle();
    EXPECT_EQ(empty.CurrentIndex(), -1);
}

TEST_F(SettingsControlsTest, TheSettingsButtonClosesByItselfAfterItsWaitAndAReopenWaitsAnew) {
    auto& button = MakeButton<ui::ToggleSettingsButton>("Settings");
    auto& icon = engine::GameObject::Create("Icon", button.gameObject());
    button.iconTransform = &icon.transform();
    // The size checks below read the height through this pointer, so the button's transform has to
    // be a RectTransform.
    button.parentTransform = dynamic_cast<engine::RectTransform*>(&button.transform());
    RunFrames(1);
    EXPECT_FALSE(button.ToggleState());
    button.OpenSettings();
    EXPECT_TRUE(button.ToggleState());
    RunSeconds(1.0);
    EXPECT_NEAR(button.parentTransform->sizeDelta().y, button.maxSize.y, 0.5f);
    // Counted from the first opening, the close and reopening come at 3 s and the next check at 6
    // s. The later check shows that a wait ends within 5.5 s, so an uncancelled first wait would
    // have closed the panel before 6 s.
    RunSeconds(2.0);
    button.CloseSettings();
    button.OpenSettings();
    RunSeconds(3.0);
    EXPECT_TRUE(button.ToggleState()) << "the first wait was cancelled by the close";
    // This makes 5.5 s since the reopening; at 3 s the panel was still open, so the wait ends
    // between the two.
    RunSeconds(2.5);
    EXPECT_FALSE(button.ToggleState()) << "a full new wait closed it";
    RunSeconds(0.5);
    EXPECT_NEAR(button.parentTransform->sizeDelta().y, button.minSize.y, 0.5f);
}

} // namespace
