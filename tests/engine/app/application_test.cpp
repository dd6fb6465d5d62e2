/*
 * Sets the process-wide state of application, screen and clipboard, then checks what readers
 * return and what subscribers receive. A pause, focus or deep link call both stores its value and
 * notifies, so tests can look at either side. Several tests rely on starting defaults, such as a
 * local network connection or a 1080 by 1920 screen, so state set by one test must not reach the
 * next. The parsers for network options and locale names are checked on plain inputs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/app/Screen.h"
#include "support/TempFolder.h"

namespace {
using engine::Application;
using engine::NetworkReachability;

class ApplicationTest : public ::testing::Test {};

TEST_F(ApplicationTest, ReachabilityChangesAreAnnouncedOnce) {
    std::vector<NetworkReachability> seen;
    (Application::reachabilityChanged() += [&](NetworkReachability r) { seen.push_back(r); }).Forget();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    // Four calls give three announcements: the repeated NotReachable changes nothing and stays
    // silent. The last value equals the starting one but still counts, since each call is compared
    // with the current state.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(seen, (std::vector<NetworkReachability>{NetworkReachability::NotReachable,
                                                      NetworkReachability::ReachableViaCarrierDataNetwork,
                                                      NetworkReachability::ReachableViaLocalAreaNetwork}));
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, NetworkOptionOfTheCommandLine) {
    EXPECT_EQ(engine::ParseNetworkReachability("off"), NetworkReachability::NotReachable);
    EXPECT_EQ(engine::ParseNetworkReachability("none"), NetworkReachability::NotReachable);
    EXPECT_EQ(engine::ParseNetworkReachability("on"), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::ParseNetworkReachability("wifi"), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::ParseNetworkReachability("carrier"),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    // Names match by exact case, and an unknown one gives no value instead of a default, which
    // leaves the choice to the caller.
    EXPECT_EQ(engine::ParseNetworkReachability("Off"), std::nullopt);
    EXPECT_EQ(engine::ParseNetworkReachability(""), std::nullopt);
}

TEST_F(ApplicationTest, PauseFocusAndQuitReachTheirSubscribers) {
    // One list takes all three events, so their order relative to each other is checked too.
    std::vector<std::string> calls;
    (Application::pauseChanged() += [&](bool p) { calls.push_back(p ? "pause" : "resume"); }).Forget();
    (Application::focusChanged() += [&](bool f) { calls.push_back(f ? "focus" : "blur"); }).Forget();
    (Application::quitting() += [&] { calls.push_back("quit"); }).Forget();

    Application::RaiseFocus(false);
    Application::RaisePause(true);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Application::RaisePause(false);
    Application::RaiseFocus(true);
    Application::RaiseQuitting();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(ApplicationTest, QuitOnlyRequestsTheLoopToStop) {
    int quitting = 0;
    (Application::quitting() += [&] { ++quitting; }).Forget();
    EXPECT_FALSE(Application::quitRequested());
    // Quit stores the request and the exit code and returns; quitting is raised separately, by
    // RaiseQuitting, so its subscribers aren't called here.
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    EXPECT_EQ(quitting, 0);
    EXPECT_TRUE(Application::isPlaying());
}

TEST_F(ApplicationTest, BehavesAsTheAndroidBuildByDefault) {
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::identifier(), "com.drommel.pellum");
    EXPECT_FALSE(Application::version().empty());
}

TEST_F(ApplicationTest, SystemLanguageComesFromTheLocaleVariables) {
    {
        // LC_ALL wins over LANG, so fr_CA decides.
        test::ScopedEnv all("LC_ALL", "fr_CA.UTF-8");
        test::ScopedEnv lang("LANG", "de_DE.UTF-8");
        // The variables are in place before the context starts and, being declared first, are
        // restored after it is gone.
        core::ProcessContext started; // an app started under these variables
        EXPECT_EQ(Application::systemLanguage(), engine::SystemLanguage::French);
        EXPECT_EQ(Application::systemLocale(), "fr-CA");
    }
    {
        test::ScopedEnv all("LC_ALL", "");
        test::ScopedEnv messages("LC_MESSAGES", nullptr);
        test::ScopedEnv lang("LANG", "de_AT.UTF-8@euro");
        core::ProcessContext started;
        // LANG decides here; its encoding and its @euro modifier are both cut off, so
        // de_AT.UTF-8@euro becomes de-AT.
        EXPECT_EQ(Application::systemLanguage(), engine::SystemLanguage::German);
        EXPECT_EQ(Application::systemLocale(), "de-AT");
    }
    Application::SetSystemLocale("ja_JP");
    EXPECT_EQ(Application::systemLanguage(), engine::SystemLanguage::Japanese);
}

TEST_F(ApplicationTest, LocaleNamesMapToLanguages) {
    // name is the expected result of the first conversion and the input of the second, so a fault
    // in one doesn't spread to the other.
    struct Case {
        const char* posix;
        const char* name;
        engine::SystemLanguage language;
    };
    // Chinese is split by region, TW against CN, and C and POSIX count as US English. An unlisted
    // language such as tlh still gets its name converted, and only the language is Unknown.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt-BR", engine::SystemLanguage::Portuguese},
        {"es", "es", engine::SystemLanguage::Spanish},
        {"it_IT", "it-IT", engine::SystemLanguage::Italian},
        {"zh_TW.UTF-8", "zh-TW", engine::SystemLanguage::ChineseTraditional},
        {"zh_CN", "zh-CN", engine::SystemLanguage::ChineseSimplified},
        {"nb_NO", "nb-NO", engine::SystemLanguage::Norwegian},
        {"C", "en-US", engine::SystemLanguage::English},
        {"POSIX", "en-US", engine::SystemLanguage::English},
        {"C.UTF-8", "en-US", engine::SystemLanguage::English},
        {"", "en-US", engine::SystemLanguage::English},
        {"tlh_XX", "tlh-XX", engine::SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posix);
        EXPECT_EQ(engine::LocaleNameFromPosix(c.posix), c.name);
        EXPECT_EQ(engine::LanguageFromLocaleName(c.name), c.language);
    }
}

TEST_F(ApplicationTest, DeepLinksAreKeptAndAnnounced) {
    std::string seen;
    (Application::deepLinkActivated() += [&](const std::string& url) { seen = url; }).Forget();
    Application::RaiseDeepLinkActivated("pellum://stash/purchaseSuccess");
    EXPECT_EQ(seen, "pellum://stash/purchaseSuccess");
    // The link stays readable for code that subscribes too late to hear the event.
    EXPECT_EQ(Application::absoluteURL(), "pellum://stash/purchaseSuccess");
}

TEST(Screen, PhoneDefaultsAndASafeAreaThatFollowsTheScreenUntilSet) {
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_EQ(engine::Screen::dpi(), 420.0f);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::ScreenRect{0, 0, 1080, 1920}));

    engine::Screen::SetResolution(1920, 1080);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
    engine::Screen::SetSafeArea({0, 48, 1920, 980});
    engine::Screen::SetResolution(1080, 1920);
    // A set area is kept as given, even though 1920 is wider than the new 1080 screen; it isn't
    // clipped or turned.
    EXPECT_EQ(engine::Screen::safeArea(), (engine::ScreenRect{0, 48, 1920, 980}));
    engine::Screen::ClearSafeArea();
    EXPECT_EQ(engine::Screen::safeArea(), (engine::ScreenRect{0, 0, 1080, 1920}));
}

TEST(Clipboard, InMemoryUntilABackendIsInstalled) {
    EXPECT_EQ(engine::Clipboard::GetText(), "");
    engine::Clipboard::SetText("account-id");
    EXPECT_EQ(engine::Clipboard::GetText(), "account-id");

    std::string system = "from the desktop";
    // The backend reads and writes the local string by reference, so it must be taken out before
    // this test returns.
    engine::Clipboard::SetBackend({[&] { return system; }, [&](const std::string& t) { system = t; }});
    EXPECT_EQ(engine::Clipboard::GetText(), "from the desktop");
    engine::Clipboard::SetText("copied");
    EXPECT_EQ(system, "copied");

    engine::Clipboard::SetBackend({});
    // Text copied while the backend was installed went only there, so the older in-memory text
    // shows again.
    EXPECT_EQ(engine::Clipboard::GetText(), "account-id");
}

} // namespace
