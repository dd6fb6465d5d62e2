#pragma once
// The console log: every line has a severity, goes to standard error and to the hooks. Lines are cut
// to a bounded length; on a terminal the console shows them without rich-text markup.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace core {

// Debug lines are below the default console threshold: what may identify a player goes there.
enum class LogSeverity { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// "debug", "info", "warning", "error"; nothing for anything else.
std::optional<LogSeverity> ParseLogSeverity(std::string_view name);

class Log {
public:
    using Hook = std::function<void(LogSeverity, std::string_view)>;

    static void Write(LogSeverity severity, std::string_view message);
    // Details for whoever debugs: the level's answer, whole records.
    static void Debug(std::string_view message) { Write(LogSeverity::Debug, message); }
    static void Info(std::string_view message) { Write(LogSeverity::Info, message); }
    static void Warning(std::string_view message) { Write(LogSeverity::Warning, message); }
    static void Error(std::string_view message) { Write(LogSeverity::Error, message); }

    template <typename... A> static void DebugF(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void InfoF(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void WarningF(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Hooks see every line, whatever is printed. Returns an id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    // Lines below this severity are not printed to standard error (hooks still see them).
    static void SetConsoleThreshold(LogSeverity severity);
    static void SetConsoleEnabled(bool enabled);
    static LogSeverity ConsoleThreshold();
    // Whether console lines lose their markup; by default, when standard error is a terminal.
    static void SetConsoleStripsMarkup(bool strip);
    // A prefix printed before each console line (the headless runner puts the frame time there).
    static void SetLinePrefix(std::function<std::string()> prefix);
};

// Records every line while alive; tests use it to check what was logged.
class LogCapture {
public:
    struct Line {
        LogSeverity severity;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogSeverity severity, std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<Line> lines_;
};

} // namespace core
