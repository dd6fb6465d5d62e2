/*
 * Exercises LocalizationService on the shipped tables: how the start language is chosen, what a
 * switch changes, and what only a save makes lasting. Make puts the stored choice and the device
 * locale in place before it builds the service, because the constructor reads both. SetLocale
 * moves the current and previous codes in memory, while SaveCurrentLocale writes the "Lang"
 * preference and fires LocaleChangedSignal. The services built in one test share the fixture's
 * bus, settings and preference folder, so one test can play several starts of the app in a row.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "core/signals/SignalBusInstaller.h"
#include "core/tasks/Task.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationInstaller.h"
#include "foundation/localization/LocalizationService.h"
#include "support/TempFolder.h"

using namespace foundation;

namespace {

struct ServiceTest : ::testing::Test {
    ServiceTest() {
        // Redirected before any service exists, so that stored choices land in this test's temp
        // folder.
        engine::Paths::SetPersistentDataPath(prefs.path());
        bus->DeclareSignal<LocaleChangedSignal>();
        bus->Subscribe<LocaleChangedSignal>([this](const LocaleChangedSignal& s) { fired.push_back(s); })
            .Forget();
    }

    // With no lang the stored "Lang" is left as it is, not cleared. Tests that start a second
    // service rely on this to see what the first one left behind.
    std::unique_ptr<LocalizationService> Make(std::optional<std::string> lang, const char* device) {
        if (lang) engine::PlayerPrefs::SetString("Lang", *lang);
        engine::Application::SetSystemLocale(device);
        return std::make_unique<LocalizationService>(bus, settings);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::FrameLoop loop;
    test::TempFolder prefs;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    // Outlives each service, so a selection made through one is still set here when the next is
    // built. The next constructor has to select its own start locale over it.
    std::shared_ptr<LocalizationSettings> settings =
        std::make_shared<LocalizationSettings>(LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR));
    std::vector<LocaleChangedSignal> fired;
};

} // namespace

TEST_F(ServiceTest, StartLanguageComesFromTheStoredChoiceElseTheDevice) {
    struct Case {
        std::optional<std::string> lang;
        const char* device;
        const char* expected;
    };
    // Only the language part of the device tag counts, so "fr-CA" gives "fr", and a language
    // without a table, such as "ja-JP", gives "en". A stored choice wins only if it matches an
    // offered code exactly: "xx", "" and the upper-case "FR" are passed over and the device
    // decides, which is why "FR" on "de-DE" ends as "de".
    const Case cases[] = {
        {std::nullopt, "de-DE", "de"}, {std::nullopt, "fr-CA", "fr"}, {std::nullopt, "pt-BR", "pt"},
        {std::nullopt, "it-IT", "it"}, {std::nullopt, "es-MX", "es"}, {std::nullopt, "ja-JP", "en"},
        {std::nullopt, "en-GB", "en"}, {"fr", "de-DE", "fr"},         {"es", "ja-JP", "es"},
        {"xx", "it-IT", "it"},         {"", "es-ES", "es"},           {"FR", "de-DE", "de"},
    };
    for (const auto& c : cases) {
        // Keeps one row's stored choice from reaching a later row that has none, whatever the
        // order of the table.
        engine::PlayerPrefs::DeleteAll();
        auto service = Make(c.lang, c.device);
        EXPECT_EQ(service->CurrentLocaleCode(), c.expected)
            << (c.lang ? *c.lang : "(none)") << " " << c.device;
        // The constructor has to pass its choice on to the shared settings, which still hold the
        // locale of the row before.
        EXPECT_EQ(settings->SelectedLocaleCode(), c.expected);
    }
    EXPECT_TRUE(fired.empty()) << "choosing the start language announces nothing";
}

TEST_F(ServiceTest, OrdinalsFollowTheCurrentLocale) {
    struct Case {
        const char* locale;
        int number;
        const char* expected;
    };
    // French treats only 1 specially, so 21 is "21e". English goes by the last digit, 22 giving
    // "22nd" and 103 "103rd", except for numbers ending in 11 to 13: 13 and 111 take "th".
    const Case cases[] = {
        {"de", 3, "3."},    {"fr", 1, "1er"},   {"fr", 2, "2e"},      {"fr", 21, "21e"},
        {"it", 3, "3°"},    {"pt", 1, "1°"},    {"es", 10, "10°"},    {"en", 1, "1st"},
        {"en", 22, "22nd"}, {"en", 13, "13th"}, {"en", 103, "103rd"}, {"en", 111, "111th"},
    };
    auto service = Make(std::nullopt, "en-US");
    for (const auto& c : cases) {
        auto task = service->SetLocale(c.locale);
        // The switch is already complete when SetLocale returns, so the new locale can be read
        // without running a frame. The other tests count on this when they forget the task.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(service->GetOrdinalNumberLocale(c.number), c.expected) << c.locale << " " << c.number;
    }
}

TEST_F(ServiceTest, PickingAndRevertingWithoutConfirmingStoresNothingAndFiresNothing) {
    // Make itself stores "en" here, so finding "en" under "Lang" further down shows that neither
    // switch wrote to it.
    auto service = Make("en", "en-US");
    service->SetLocale("de").Forget();
    EXPECT_EQ(service->CurrentLocaleCode(), "de");
    // The previous code is the one in use before the latest switch: going from "en" to "de" leaves
    // "en".
    EXPECT_EQ(service->PreLocaleCode(), "en");
    service->SetLocale("en").Forget();
    EXPECT_EQ(service->CurrentLocaleCode(), "en");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Lang"), "en");
    EXPECT_TRUE(fired.empty());

    // A pick that is never confirmed is forgotten at the next start.
    service->SetLocale("it").Forget();
    service.reset();
    // Nothing new is stored by this call, so the service starts from the "en" written at the top.
    // "it" could only come back if the unconfirmed pick had been saved.
    EXPECT_EQ(Make(std::nullopt, "en-US")->CurrentLocaleCode(), "en");
}

TEST_F(ServiceTest, SavingAfterASwitchStoresTheChoiceOnDiskAndAnnouncesIt) {
    auto service = Make(std::nullopt, "en-US");
    service->SetLocale("es").Forget();
    service->SaveCurrentLocale();
    // Stops the test here when no signal came, since the next lines index into the list.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].preLocaleCode, "en");
    EXPECT_EQ(fired[0].localeCode, "es");

    // Saved at once: the next run of the app reads it back from the same folder.
    core::ProcessContext nextRun;
    // Points the new context at the same folder, where the saved "Lang" is expected.
    engine::Paths::SetPersistentDataPath(prefs.path());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Lang"), "es");
    // The device says German, so "es" can only come from the stored choice.
    EXPECT_EQ(Make(std::nullopt, "de-DE")->CurrentLocaleCode(), "es");
}

TEST_F(ServiceTest, AnUnknownCodeFailsTheSwitchAndKeepsBothCodes) {
    auto service = Make(std::nullopt, "fr-FR");
    service->SetLocale("de").Forget();
    std::vector<std::exception_ptr> reported;
    // The handler writes to a local vector by reference, so the previous one is put back before
    // the test ends. Otherwise a later failure would reach a vector that no longer exists.
    auto previous =
        core::Tasks::SetUnhandledFailureHandler([&](std::exception_ptr e) { reported.push_back(e); });
    // "jp" is not among the offered codes. Nobody awaits the task, so its failure surfaces in the
    // handler and not as an exception here.
    service->SetLocale("jp").Forget();
    core::Tasks::SetUnhandledFailureHandler(previous);
    EXPECT_EQ(reported.size(), 1u) << "the failure goes to the handler of unawaited tasks";
    EXPECT_EQ(service->CurrentLocaleCode(), "de");
    // The failed switch must not shift the codes: "fr" to "de" was the last one that worked.
    EXPECT_EQ(service->PreLocaleCode(), "fr");
    EXPECT_EQ(settings->SelectedLocaleCode(), "de");
}

TEST_F(ServiceTest, LooksUpShippedTextsWithFallbackAndArguments) {
    auto service = Make("fr", "en-US");
    EXPECT_EQ(service->GetLocalizedString("level", "UI"), "Niveau");
    EXPECT_EQ(service->GetLocalizedStringWithArguments("booster-unlocks-at", "UI", {12}),
              "Débloqué au niveau 12");
    // A key found in no table comes back as its own text.
    EXPECT_EQ(service->GetLocalizedString("no-such-key", "UI"), "no-such-key");
    service->SetLocale("en").Forget();
    EXPECT_EQ(service->GetLocalizedStringWithArguments("booster-unlocks-at", "UI", {3}),
              "Unlocks at level 3");
    // Compared as a vector, so the order of the locales counts as well as their presence.
    EXPECT_EQ(service->GetAvailableLocaleCodes(),
              (std::vector<std::string>{"en", "fr", "de", "it", "pt", "es"}));
    EXPECT_TRUE(service->HasLocale("pt"));
    EXPECT_FALSE(service->HasLocale("PT"));
}

// Uses the container's own bus and settings, not the fixture's. The fixture still supplies the
// empty preference folder, so the device locale decides the start language.
TEST_F(ServiceTest, InstallerBindsOneEagerServiceAndDeclaresTheSignal) {
    engine::Application::SetSystemLocale("it-IT");
    auto container = core::DiContainer::Create();
    core::SignalBusInstaller::Install(*container);
    LocalizationInstaller installer(PELLUM_CONTENT_DIR);
    container->Install(installer);
    container->Initialize();
    // Built while the container started, before anyone asked for it.
    EXPECT_EQ(container->Resolve<LocalizationSettings>()->SelectedLocaleCode(), "it");
    auto service = container->Resolve<LocalizationService>();
    // Compares pointers: both calls must yield the same instance.
    EXPECT_EQ(service, container->Resolve<LocalizationService>());
    EXPECT_EQ(service->CurrentLocaleCode(), "it");
    auto sceneBus = container->Resolve<core::SignalBus>();
    EXPECT_TRUE(sceneBus->IsDeclared<LocaleChangedSignal>());
    std::vector<std::string> seen;
    sceneBus
        ->Subscribe<LocaleChangedSignal>([&](const LocaleChangedSignal& s) { seen.push_back(s.localeCode); })
        .Forget();
    service->SetLocale("pt").Forget();
    service->SaveCurrentLocale();
    // The one entry comes from the save, as SetLocale alone fires nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"pt"}));
    container->Dispose();
}
