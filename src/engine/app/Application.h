#pragma once
// The running application as the game sees it: life-cycle events, the quit request, version and
// identifier, network reachability, platform, system language and opening links. Main thread only.
// The frame loop and the window raise the events; tests raise them through the Raise... calls.
// The state is the current process context's: a fresh context starts from the defaults.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "core/events/Event.h"
#include "engine/app/NetworkReachability.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace engine {

enum class UrlOpenMode {
    Record, // headless runs and tests: accepted links are only remembered (OpenedUrls)
    Launch, // a desktop session: accepted links go to xdg-open
};

class Application {
public:
    // true: the app goes to the background; false: it comes back.
    static core::Event<bool>& pauseChanged();
    // true: the app gained focus; false: it lost it.
    static core::Event<bool>& focusChanged();
    static core::Event<>& quitting();
    static core::Event<>& lowMemory();
    static core::Event<NetworkReachability>& reachabilityChanged();
    // A deep link that opened or re-activated the app.
    static core::Event<const std::string&>& deepLinkActivated();

    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    static void RaiseQuitting();
    static void RaiseLowMemory();
    static void RaiseDeepLinkActivated(const std::string& url);

    static bool isPaused();
    static bool isFocused();
    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    // The last deep link, empty when none came.
    static const std::string& absoluteURL();

    // Asks the frame loop to stop at the end of the frame; the loop then raises `quitting`.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // -1: the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& productName();
    static void SetProductName(std::string name);

    static NetworkReachability internetReachability();
    // Raises reachabilityChanged when the value differs.
    static void SetInternetReachability(NetworkReachability reachability);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    static SystemLanguage systemLanguage();
    // The device locale as a name such as "de-AT", from the environment unless set.
    static const std::string& systemLocale();
    // Sets the locale and the language that follows from it.
    static void SetSystemLocale(std::string_view localeName);

    // Opens a http, https, mailto or market link; anything else is refused and logged. Returns whether
    // the link was accepted (in Launch mode: whether xdg-open could be started).
    static bool OpenURL(std::string_view url);
    static void SetUrlOpenMode(UrlOpenMode mode);
    static UrlOpenMode urlOpenMode();
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    // Collects finished xdg-open processes (each OpenURL also does); `wait` blocks until all have ended.
    // Returns how many were collected.
    static int ReapLaunchedProcesses(bool wait = false);
};

} // namespace engine
