/*
 * Places localized components in a scene and checks that they follow locale and theme changes
 * while enabled. The service switches the shared settings, the components react, and the tests
 * read the result from label texts or from which objects are active. Components are added first
 * and given their dependencies through Construct by hand, as no container is involved. Switches
 * take effect at once, so frames are run only where an object is destroyed.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "engine/ui/UiFixture.h"
#include "foundation/localization/LocalizationObjectActivator.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizedText.h"
#include "support/TempFolder.h"
#include "ui/theme/LocalizationColorBlindHandler.h"
#include "ui/theme/ThemeService.h"

using namespace foundation;
using engine::GameObject;

namespace {

class LocalizedComponentsTest : public testsupport::UiFixture {
protected:
    LocalizedComponentsTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        engine::Application::SetSystemLocale("en-US");
        // Built in the body because the preference folder and device locale must be set first. The
        // folder is empty, so each test starts in English.
        service = std::make_shared<LocalizationService>(bus, settings);
    }

    engine::Text& MakeLabel(const std::string& name) {
        auto& rect = MakeRect(name, canvas.transform());
        return rect.gameObject().AddComponent<engine::Text>();
    }

    test::TempFolder prefs;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<LocalizationSettings> settings =
        std::make_shared<LocalizationSettings>(LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR));
    std::shared_ptr<LocalizationService> service;
    engine::Canvas& canvas = MakeCanvas();
};

} // namespace

TEST_F(LocalizedComponentsTest, LocalizedTextFollowsTheSelectedLocaleWhileEnabled) {
    auto& label = MakeLabel("Title");
    auto& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.Construct(core::Optional<LocalizationSettings>(settings));
    localized.SetEntry("UI", "play-button");
    EXPECT_EQ(label.text(), "Play");

    service->SetLocale("de").Forget();
    EXPECT_EQ(label.text(), "Spielen");

    localized.setEnabled(false);
    service->SetLocale("fr").Forget();
    EXPECT_EQ(label.text(), "Spielen") << "a disabled text is left alone";
    localized.setEnabled(true);
    // The switch to French was missed while disabled, so enabling has to read the current locale
    // again.
    EXPECT_EQ(label.text(), "Jouer") << "and catches up when enabled again";

    // With the table left out, the "UI" given earlier stays in use. The arguments set next refresh
    // the label, filling {0} with 4.
    localized.SetEntry("booster-unlocks-at");
    localized.SetArguments({4});
    EXPECT_EQ(label.text(), "Débloqué au niveau 4");
}

TEST_F(LocalizedComponentsTest, ColourBlindHandlerPicksTheWordingAndFollowsThemeChanges) {
    auto theme = std::make_shared<ui::ThemeService>();
    // An empty optional: the theme service is built here without any saved data.
    theme->Construct(core::Optional<DataService>());
    auto& label = MakeLabel("Tip");
    auto& localized = label.gameObject().AddComponent<LocalizedText>();
    localized.Construct(core::Optional<LocalizationSettings>(settings));
    // This entry holds a choice on the colour-blind flag, so one key yields two wordings.
    localized.SetEntry("UI", "tutorial-correct");
    auto& handler = label.gameObject().AddComponent<LocalizationColorBlindHandler>();
    handler.Construct(core::Optional<ui::ThemeService>(theme));
    EXPECT_EQ(label.text(), "Green: the letter is in the right spot.");

    // Raises the event directly. The second argument is the colour-blind flag, which turns "Green"
    // into "Orange".
    theme->OnThemeChanged.Invoke(ui::ThemeType::Dark, true);
    EXPECT_EQ(label.text(), "Orange: the letter is in the right spot.");
    // The flag must survive a locale change: the Italian text still uses the colour-blind wording.
    service->SetLocale("it").Forget();
    EXPECT_EQ(label.text(), "Arancione: la lettera è nella posizione giusta.");

    handler.setEnabled(false);
    EXPECT_EQ(theme->OnThemeChanged.Count(), 0u) << "a disabled handler stops listening";
    // The flag is now false, yet the text keeps "Arancione" because the handler no longer hears
    // it.
    theme->OnThemeChanged.Invoke(ui::ThemeType::Light, false);
    EXPECT_EQ(label.text(), "Arancione: la lettera è nella posizione giusta.");
}

TEST_F(LocalizedComponentsTest, ObjectActivatorShowsTheObjectsOfTheSelectedLocaleOnly) {
    auto& french = GameObject::Create("FrenchBanner");
    auto& german = GameObject::Create("GermanBanner");
    auto& shared = GameObject::Create("Shared");
    auto& host = GameObject::Create("Activator");
    // Kept inactive while the lists and the service are filled in, so the activator is first
    // enabled with everything in place.
    host.SetActive(false);
    auto& activator = host.AddComponent<LocalizationObjectActivator>();
    // The shared object is in both lists, and containers are applied in order. For "fr" the first
    // turns it on and the second turns it off again, while for "de" the second has the last word
    // and leaves it on.
    activator.containers = {{"fr", {&french, &shared}}, {"de", {&german, &shared}}};
    activator.Construct(service);
    host.SetActive(true);

    // English: nothing of either container, and the shared object follows the last container.
    EXPECT_FALSE(french.activeSelf());
    EXPECT_FALSE(german.activeSelf());
    EXPECT_FALSE(shared.activeSelf());

    service->SetLocale("fr").Forget();
    EXPECT_TRUE(french.activeSelf());
    EXPECT_FALSE(german.activeSelf());
    EXPECT_FALSE(shared.activeSelf()) << "the last container that lists it decides";

    service->SetLocale("de").Forget();
    EXPECT_FALSE(french.activeSelf());
    EXPECT_TRUE(german.activeSelf());
    EXPECT_TRUE(shared.activeSelf());

    host.SetActive(false);
    service->SetLocale("fr").Forget();
    EXPECT_TRUE(german.activeSelf()) << "while disabled it does not follow";

    GameObject::Destroy(german);
    // Lets a frame pass so that the destruction takes effect while the list still refers to the
    // object.
    RunFrames(1);
    // Enabling applies the current locale, "fr", which was chosen while the host was inactive.
    host.SetActive(true);
    EXPECT_TRUE(french.activeSelf()) << "a destroyed object in a list is skipped";
}
