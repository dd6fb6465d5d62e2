/*
 * Turns a message and a severity into one console line on standard error and a call to each
 * registered hook. Settings and hooks sit in one shared state behind a mutex; the setters change
 * it under the lock, while a write copies what it needs and then works unlocked. The capture class
 * is itself a hook: it registers on construction, collects lines and unregisters on destruction.
 */
#include "core/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

#include <unistd.h>

#include "core/log/LogText.h"

namespace core {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Hook> hooks;
    int nextId = 0;
    LogSeverity threshold = LogSeverity::Info;
    bool enabled = true;
    // Markup means something to the game's UI and its log viewers; on a terminal it is noise.
    bool stripMarkup = isatty(fileno(stderr)) == 1;
    std::function<std::string()> prefix;
};
// Built on first use, so code that logs during static initialization still finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}
const char* Label(LogSeverity s) {
    switch (s) {
    case LogSeverity::Debug:
        return "debug";
    case LogSeverity::Info:
        return "info";
    case LogSeverity::Warning:
        return "warning";
    case LogSeverity::Error:
        return "error";
    }
    return "info";
}
} // namespace

// The match is exact and case-sensitive: "Info" gives nothing.
std::optional<LogSeverity> ParseLogSeverity(std::string_view name) {
    if (name == "debug") return LogSeverity::Debug;
    if (name == "info") return LogSeverity::Info;
    if (name == "warning") return LogSeverity::Warning;
    if (name == "error") return LogSeverity::Error;
    return std::nullopt;
}

// Hooks and the prefix function run after the lock is released, because the mutex is not
// recursive: a hook that logs or removes itself would otherwise deadlock.
void Log::Write(LogSeverity severity, std::string_view whole) {
    auto& st = State();
    std::map<int, Hook> hooks;
    std::function<std::string()> prefix;
    bool print;
    bool strip;
    {
        std::lock_guard lock(st.mutex);
        hooks = st.hooks;
        prefix = st.prefix;
        // With the default threshold Info (1), a Debug line (0) is not printed, yet the hooks
        // below still get it.
        print = st.enabled && severity >= st.threshold;
        strip = st.stripMarkup;
    }
    // Declared out here because the message view points into it until the last hook has returned.
    std::string cut;
    std::string_view message = whole;
    if (whole.size() > kLogLineLimit) {
        cut = LogValue(whole, kLogLineLimit);
        message = cut;
    }
    if (print) {
        std::string pre = prefix ? prefix() : std::string();
        const std::string shown = strip ? StripMarkup(message) : std::string(message);
        std::fprintf(stderr, "%s[%s] %.*s\n", pre.c_str(), Label(severity), static_cast<int>(shown.size()),
                     shown.data());
    }
    // Hooks receive the cut text with its markup kept, in the order they were added, since ids
    // only grow.
    for (auto& [id, hook] : hooks)
        hook(severity, message);
}

int Log::AddHook(Hook hook) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // The first id is 1, and removed ids are not handed out again.
    st.hooks[++st.nextId] = std::move(hook);
    return st.nextId;
}

void Log::RemoveHook(int id) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.hooks.erase(id);
}

void Log::SetConsoleThreshold(LogSeverity severity) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.threshold = severity;
}

LogSeverity Log::ConsoleThreshold() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.threshold;
}

void Log::SetConsoleStripsMarkup(bool strip) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.stripMarkup = strip;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.enabled = enabled;
}

void Log::SetLinePrefix(std::function<std::string()> prefix) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.prefix = std::move(prefix);
}

LogCapture::LogCapture() {
    id_ = Log::AddHook([this](LogSeverity s, std::string_view text) {
        // The view is copied into a string because it is only good during the call.
        lines_.push_back({s, std::string(text)});
    });
}
LogCapture::~LogCapture() {
    Log::RemoveHook(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogSeverity severity, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.severity == severity && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace core
