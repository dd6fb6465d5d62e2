#include "core/log/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace core {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Hook> hooks;
    int nextId = 0;
    LogSeverity threshold = LogSeverity::Info;
    bool enabled = true;
    std::function<std::string()> prefix;
};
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

void Log::Write(LogSeverity severity, std::string_view message) {
    auto& st = State();
    std::map<int, Hook> hooks;
    std::function<std::string()> prefix;
    bool print;
    {
        std::lock_guard lock(st.mutex);
        hooks = st.hooks;
        prefix = st.prefix;
        print = st.enabled && severity >= st.threshold;
    }
    if (print) {
        std::string pre = prefix ? prefix() : std::string();
        std::fprintf(stderr, "%s[%s] %.*s\n", pre.c_str(), Label(severity), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& [id, hook] : hooks)
        hook(severity, message);
}

int Log::AddHook(Hook hook) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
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

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace core
