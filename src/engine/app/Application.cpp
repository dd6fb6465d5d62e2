/*
 * Keeps the application's state in one AppState per process context, which the static calls read
 * and change. Raise calls that carry a value store it before invoking the event. Quit only leaves
 * a request to be polled. The locale is worked out on first use unless it was set before. OpenURL
 * checks a link, then either records it or starts a process, whose pid stays listed until it is
 * reaped.
 */
#include "engine/app/Application.h"

#include <cerrno>
#include <optional>

#include <sys/wait.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/app/UrlLauncher.h"

namespace engine {
namespace {

// Walks the pids and drops each one that is finished. Without `wait`, waitpid returns 0 for a
// child still running, which stays listed. With one running, one ended and one already collected
// elsewhere, it returns 1 and keeps one pid.
int ReapProcesses(std::vector<pid_t>& launched, bool wait) {
    int reaped = 0;
    for (auto it = launched.begin(); it != launched.end();) {
        int status = 0;
        pid_t rc;
        do {
            // A signal can interrupt the wait with EINTR; without the retry a live child would be
            // dropped as done.
            rc = ::waitpid(*it, &status, wait ? 0 : WNOHANG);
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            ++it;
            continue;
        }
        // Ended (rc == pid) or no longer ours to wait for (rc < 0): either way it is done.
        if (rc > 0) ++reaped;
        it = launched.erase(it);
    }
    return reaped;
}

struct AppState {
    core::Event<bool> pauseChanged;
    core::Event<bool> focusChanged;
    core::Event<> quitting;
    core::Event<> lowMemory;
    core::Event<NetworkReachability> reachabilityChanged;
    core::Event<const std::string&> deepLinkActivated;

    bool paused = false;
    bool focused = true;
    bool playing = true;
    bool quitRequested = false;
    int exitCode = 0;
    int targetFrameRate = -1;
    std::string absoluteURL;
    std::string version = "1.0.0";
    std::string identifier = "com.drommel.pellum";
    std::string productName = "Pellum";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Android;
    // Empty until first asked for or set; `language` means something only once this has a value.
    std::optional<std::string> locale;
    SystemLanguage language = SystemLanguage::Unknown;
    UrlOpenMode urlMode = UrlOpenMode::Record;
    std::vector<std::string> openedUrls;
    std::vector<pid_t> launched;

    // Links still opening are collected if they have ended; none is waited for.
    ~AppState() { ReapProcesses(launched, false); }
};

AppState& State() {
    return core::ProcessContext::Current().Get<AppState>();
}

// Reads the environment once per context. Later changes to it go unnoticed, and a locale set
// beforehand keeps it from being read.
void EnsureLocale(AppState& st) {
    if (st.locale) return;
    st.locale = LocaleNameFromEnvironment();
    st.language = LanguageFromLocaleName(*st.locale);
}

// Only the scheme and host reach the log: a query may carry a token.
std::string Describe(std::string_view url, std::string_view scheme) {
    if (scheme == "mailto") return "a mailto link";
    const auto start = url.find("//");
    std::string_view host = start == std::string_view::npos ? std::string_view() : url.substr(start + 2);
    // The path and query are cut before looking for '@', since one in the query would otherwise
    // pass part of it off as the host. After the slashes, "user@host/p?m=a@b" becomes "user@host",
    // then "host". A port stays in; without "//" the host is empty.
    host = host.substr(0, host.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    return std::string(scheme) + " link to " + std::string(host);
}

} // namespace

core::Event<bool>& Application::pauseChanged() {
    return State().pauseChanged;
}
core::Event<bool>& Application::focusChanged() {
    return State().focusChanged;
}
core::Event<>& Application::quitting() {
    return State().quitting;
}
core::Event<>& Application::lowMemory() {
    return State().lowMemory;
}
core::Event<NetworkReachability>& Application::reachabilityChanged() {
    return State().reachabilityChanged;
}
core::Event<const std::string&>& Application::deepLinkActivated() {
    return State().deepLinkActivated;
}

void Application::RaisePause(bool paused) {
    // Stored first, so a handler that reads isPaused sees the new value. Repeats are not filtered:
    // raising the same value twice invokes the handlers twice.
    State().paused = paused;
    State().pauseChanged.Invoke(paused);
}

void Application::RaiseFocus(bool focused) {
    State().focused = focused;
    State().focusChanged.Invoke(focused);
}

void Application::RaiseQuitting() {
    State().quitting.Invoke();
}

void Application::RaiseLowMemory() {
    State().lowMemory.Invoke();
}

void Application::RaiseDeepLinkActivated(const std::string& url) {
    State().absoluteURL = url;
    State().deepLinkActivated.Invoke(url);
}

bool Application::isPaused() {
    return State().paused;
}
bool Application::isFocused() {
    return State().focused;
}
bool Application::isPlaying() {
    return State().playing;
}
void Application::SetIsPlaying(bool playing) {
    State().playing = playing;
}
const std::string& Application::absoluteURL() {
    return State().absoluteURL;
}

// Returns at once; a second call overwrites the exit code of the first.
void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}
const std::string& Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}
const std::string& Application::productName() {
    return State().productName;
}
void Application::SetProductName(std::string name) {
    State().productName = std::move(name);
}

NetworkReachability Application::internetReachability() {
    return State().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    auto& st = State();
    // An unchanged value is neither logged nor announced. Local area network is the default, so
    // setting it on a fresh context does nothing.
    if (st.reachability == reachability) return;
    st.reachability = reachability;
    core::Log::InfoF("Network reachability: {}", ToString(reachability));
    st.reachabilityChanged.Invoke(reachability);
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

SystemLanguage Application::systemLanguage() {
    EnsureLocale(State());
    return State().language;
}

const std::string& Application::systemLocale() {
    EnsureLocale(State());
    return *State().locale;
}

void Application::SetSystemLocale(std::string_view localeName) {
    auto& st = State();
    st.locale = LocaleNameFromPosix(localeName);
    // Derived from the converted name, not the argument, so locale and language agree.
    st.language = LanguageFromLocaleName(*st.locale);
}

bool Application::OpenURL(std::string_view url) {
    auto& st = State();
    // Runs before the link is checked, so even a refused link clears out finished processes.
    ReapLaunchedProcesses(false);
    const auto scheme = OpenableUrlScheme(url);
    if (!scheme) {
        const auto colon = url.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
        // The text before the colon is logged only if it looks like a scheme: 1 to 32 letters,
        // digits, '+', '-' or '.'. So "ftp:x" is reported as scheme "ftp", while "a b:c" gives "no
        // usable scheme" and keeps arbitrary text out of the log.
        const bool plainScheme =
            !prefix.empty() && prefix.size() <= 32 &&
            prefix.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789+-.") == std::string_view::npos;
        core::Log::WarningF(
            "OpenURL: refused a link ({}); only well-formed http, https, mailto and market links "
            "are opened",
            plainScheme ? "scheme \"" + std::string(prefix) + "\"" : std::string("no usable scheme"));
        return false;
    }
    // Only this mode fills openedUrls; launched links are not remembered there.
    if (st.urlMode == UrlOpenMode::Record) {
        st.openedUrls.emplace_back(url);
        return true;
    }
    core::Log::InfoF("OpenURL: opening a {}", Describe(url, *scheme));
    const auto pid = SpawnDetached({"xdg-open", std::string(url)});
    // Without a pid there is nothing to reap, so the list stays untouched.
    if (!pid) return false;
    st.launched.push_back(*pid);
    return true;
}

void Application::SetUrlOpenMode(UrlOpenMode mode) {
    State().urlMode = mode;
}
UrlOpenMode Application::urlOpenMode() {
    return State().urlMode;
}
const std::vector<std::string>& Application::OpenedUrls() {
    return State().openedUrls;
}
void Application::ClearOpenedUrls() {
    State().openedUrls.clear();
}

int Application::ReapLaunchedProcesses(bool wait) {
    return ReapProcesses(State().launched, wait);
}

} // namespace engine
