/*
 * Exercises the helpers that sit between the framework and the device or application: point to
 * pixel scaling, tablet detection, clearing preferences, the culture adapter, the application
 * adapter and the clipboard. The tests set engine state through static setters, call a helper and
 * read the state back. That state is shared, so the setters must come before the call that depends
 * on them. A local core::ProcessContext gives a test a fresh set of it, as for a new run of the
 * program.
 */
#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/app/Screen.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/common/ApplicationAdapter.h"
#include "framework/common/CultureInfo.h"
#include "framework/common/Extensions.h"
#include "framework/common/PixelPointUtils.h"
#include "framework/common/PreferenceUtils.h"
#include "support/TempFolder.h"

using namespace framework;

// Halves go to the even neighbour: 400 / 160 = 2.5 gives 2, while 560 / 160 = 3.5 gives 4.
// Ordinary rounding up of halves would turn the 400 row into 300 pixels.
TEST(PixelPointUtils, TheScaleFactorIsTheRoundedDensityOver160RoundedHalfToEven) {
    struct Case {
        float dpi;
        float expectedWidth; // for 100 points
    };
    const Case cases[] = {
        {0, 100},      // unknown density: 163 -> factor 1
        {-5, 100},     // likewise
        {160, 100},    // 1
        {240, 200},    // 1.5 -> 2
        {400, 200},    // 2.5 -> 2
        {420, 300},    // 2.625 -> 3
        {479.6f, 300}, // rounds to 480 first: 3
        {560, 400},    // 3.5 -> 4
    };
    for (const auto& c : cases) {
        const auto [w, h] = PixelPointUtils::GetPixelsFromPoints(100, 50, c.dpi);
        EXPECT_EQ(w, c.expectedWidth) << c.dpi;
        // The height passed in is 50 points, half the width, so the same factor must give half the
        // pixels.
        EXPECT_EQ(h, c.expectedWidth / 2) << c.dpi;
    }
    core::ProcessContext defaultScreen;
    // The overload without a density reads it from the screen, where 0 again means unknown and
    // falls back to 163: 163 / 160 rounds to 1.
    engine::Screen::SetDpi(0);
    EXPECT_EQ(PixelPointUtils::GetPixelsFromPoints(100, 100), std::make_pair(100.0f, 100.0f));
}

// Size is the diagonal in inches: 1536 x 2048 has a diagonal of 2560 pixels, and 2560 / 264 is
// about 9.7. These rows place the size limit somewhere between 4.6 and 9.7 inches. The long side
// over the short side is cut to a whole number, so 1920 / 1080 counts as 1, and swapping the sides
// changes nothing.
TEST(PixelPointUtils, TabletsAreLargeAndNotTooLong) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    const Case cases[] = {
        {1080, 1920, 160, true},                           // about 13.8 inches, ratio 1
        {1080, 1920, 480, false},                          // about 4.6 inches
        {1000, 2000, 100, false},                          // 22 inches, but the sides' ratio is 2
        {2000, 1000, 100, false}, {1536, 2048, 264, true}, // 9.7 inches
        {0, 1920, 160, false},                             // no width: no tablet (and no division by zero)
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelPointUtils::IsTablet(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << "@" << c.dpi;
    core::ProcessContext defaultScreen;
    EXPECT_FALSE(PixelPointUtils::IsTablet()); // the default phone
}

TEST(PreferenceUtils, ClearingKeepsOnlyTheProtectedKeysWithTheirExactText) {
    test::TempFolder folder;
    // Set before the first preference is written, so that the store lives in the temporary folder.
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::PlayerPrefs::SetString("KorvelGames.Framework.Sondel.Session.AccountId", "acc-42_x");
    engine::PlayerPrefs::SetString("SondelRegistry", "{\"k\":1}");
    // This key and LastUserId are not protected and must disappear.
    engine::PlayerPrefs::SetInt("Lang", 3);
    engine::PlayerPrefs::SetString("LastUserId", "u1");
    PreferenceUtils::ClearPreferencesExceptProtected();
    EXPECT_EQ(engine::PlayerPrefs::Store().Keys(),
              (std::vector<std::string>{"KorvelGames.Framework.Sondel.Session.AccountId", "SondelRegistry"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("KorvelGames.Framework.Sondel.Session.AccountId"), "acc-42_x");
    EXPECT_EQ(engine::PlayerPrefs::GetString("SondelRegistry"), "{\"k\":1}");

    // The clear reached the disk: the next run over the same folder sees the same.
    core::ProcessContext nextRun;
    // The fresh context has no knowledge of the folder, so the path is set again before the store
    // is read.
    engine::Paths::SetPersistentDataPath(folder.path());
    EXPECT_EQ(engine::PlayerPrefs::GetString("KorvelGames.Framework.Sondel.Session.AccountId"), "acc-42_x");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Lang"));

    // With no protected key present, clearing must leave the store empty and not write blank
    // entries for the protected names.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("Lang", 1);
    PreferenceUtils::ClearPreferencesExceptProtected();
    EXPECT_TRUE(engine::PlayerPrefs::Store().Keys().empty());
}

// The locale is changed after the adapter was resolved, which shows that the adapter holds a
// snapshot. The last check compares pointers: resolving twice yields one shared instance.
TEST(CultureInfo, TheAdapterKeepsTheCultureOfItsCreationAndTheInstallerSharesOne) {
    engine::Application::SetSystemLocale("de-AT");
    auto container = core::DiContainer::Create();
    GlobalizationInstaller installer;
    container->Install(installer);
    auto culture = container->Resolve<ICultureInfo>();
    EXPECT_EQ(culture->Name(), "de-AT");
    engine::Application::SetSystemLocale("fr-FR");
    EXPECT_EQ(culture->Name(), "de-AT");
    EXPECT_EQ(container->Resolve<ICultureInfo>(), culture);
}

TEST(ApplicationAdapter, ForwardsToTheApplicationAndTheLog) {
    ApplicationAdapter adapter;
    adapter.OpenURL("https://example.org/help");
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{"https://example.org/help"}));
    // Quitting is only recorded here, so the test can go on and read the exit code.
    adapter.Quit(3);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 3);

    std::vector<std::string> lines;
    // The returned id is the handle for removal. The second warning comes after the removal and
    // must not reach lines.
    const int id = adapter.AddLogMessageReceived(
        [&](core::LogSeverity, std::string_view text) { lines.emplace_back(text); });
    core::Log::Warning("seen");
    adapter.RemoveLogMessageReceived(id);
    core::Log::Warning("not seen");
    EXPECT_EQ(lines, (std::vector<std::string>{"seen"}));
}

TEST(Extensions, CopyToClipboardPutsTheTextOnTheClipboard) {
    Extensions::CopyToClipboard("WORD");
    EXPECT_EQ(engine::Clipboard::GetText(), "WORD");
}
