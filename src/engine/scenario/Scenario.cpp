/*
 * Turns a scenario's text into commands, line by line. A table tells for each verb how the rest of
 * its line is split, how many arguments it takes and from which one on they must be numbers. A
 * line that breaks a rule adds an error and yields no command, but parsing goes on, so one pass
 * can report several bad lines. The runner indexes args and numbers on the strength of these
 * checks, so a change to the table must be matched there.
 */
#include "engine/scenario/Scenario.h"

#include <charconv>
#include <map>
#include <sstream>

namespace engine::scenario {
namespace {

// The "\r" matters for text with Windows line endings, where std::getline leaves it at the end of
// the line.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::optional<double> Number(const std::string& s) {
    double v = 0;
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // The whole word must be used up: "10s" parses as 10 but stops before the "s", so it is
    // refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// One verb's argument rules. A maxArgs of -2 splits off the first word and keeps the remainder as
// one text argument.
struct Spec {
    CommandKind kind;
    int minArgs;
    int maxArgs;       // -1: the rest of the line is one text argument after minArgs words
    int numericFrom;   // index of the first numeric argument, -1 for none
};

const std::map<std::string, Spec>& Specs() {
    static const std::map<std::string, Spec> specs = {
        {"tap", {CommandKind::Tap, 1, -1, -1}},
        {"tap-at", {CommandKind::TapAt, 2, 2, 0}},
        {"drag", {CommandKind::Drag, 4, 5, 0}},
        {"key", {CommandKind::Key, 1, 1, -1}},
        {"type", {CommandKind::Type, 1, -1, -1}},
        {"wait", {CommandKind::Wait, 1, 1, 0}},
        {"wait-frames", {CommandKind::WaitFrames, 1, 1, 0}},
        {"wait-for", {CommandKind::WaitFor, 1, 2, 1}},
        {"network", {CommandKind::Network, 1, 1, -1}},
        {"background", {CommandKind::Background, 1, 1, -1}},
        {"advance-clock", {CommandKind::AdvanceClock, 1, 1, 0}},
        {"screenshot", {CommandKind::Screenshot, 1, -1, -1}},
        {"dump", {CommandKind::Dump, 1, -1, -1}},
        {"expect-active", {CommandKind::ExpectActive, 1, -1, -1}},
        {"expect-inactive", {CommandKind::ExpectInactive, 1, -1, -1}},
        {"expect-text", {CommandKind::ExpectText, 2, -2, -1}},
        {"hook", {CommandKind::Hook, 1, 16, -1}},
    };
    return specs;
}

} // namespace

ParseResult ParseScenario(const std::string& text) {
    ParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the text.
        ++lineNumber;
        const std::string line = Trim(raw);
        // Only a "#" that opens the line makes a comment; further along it belongs to the
        // arguments.
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        // A verb standing alone has no space, and substr with npos as its start would throw.
        const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
        auto it = Specs().find(verb);
        if (it == Specs().end()) {
            result.errors.push_back("line " + std::to_string(lineNumber) + ": unknown command '" + verb + "'");
            continue;
        }
        const Spec& spec = it->second;
        Command command{spec.kind, lineNumber, line, {}, {}};
        if (spec.maxArgs == -1) {
            // One text argument: the rest of the line (names and paths may hold spaces).
            if (!rest.empty()) command.args.push_back(rest);
        } else if (spec.maxArgs == -2) {
            // A first word, then the rest of the line as text.
            const auto gap = rest.find_first_of(" \t");
            // "expect-text /Canvas/Title Hello there" gives "/Canvas/Title" and "Hello there", so
            // the target of this command cannot hold spaces.
            if (gap != std::string::npos) {
                command.args.push_back(rest.substr(0, gap));
                command.args.push_back(Trim(rest.substr(gap)));
            } else if (!rest.empty()) {
                command.args.push_back(rest);
            }
        } else {
            std::istringstream words(rest);
            std::string w;
            while (words >> w) command.args.push_back(w);
        }
        const int count = static_cast<int>(command.args.size());
        const bool tooFew = count < spec.minArgs;
        // Negative values of maxArgs choose a way of splitting and are no limit, so they must not
        // be compared with the count.
        const bool tooMany = spec.maxArgs >= 0 && count > spec.maxArgs;
        if (tooFew || tooMany) {
            result.errors.push_back("line " + std::to_string(lineNumber) + ": '" + verb + "' takes " +
                                    std::to_string(spec.minArgs) + (spec.maxArgs == spec.minArgs ? "" : " or more") +
                                    " argument(s)");
            continue;
        }
        bool numbersOk = true;
        if (spec.numericFrom >= 0) {
            // numbers starts at numericFrom, not at 0: in "wait-for Play 5" the 5 is args[1] but
            // numbers[0]. Without the seconds numbers stays empty, which is how the runner knows
            // to use its default.
            for (int i = spec.numericFrom; i < count; ++i) {
                auto v = Number(command.args[i]);
                if (!v) {
                    numbersOk = false;
                    result.errors.push_back("line " + std::to_string(lineNumber) + ": '" + command.args[i] +
                                            "' is not a number");
                    break;
                }
                command.numbers.push_back(*v);
            }
        }
        // Reading args[0] relies on the count check above, as both verbs need one argument.
        if ((command.kind == CommandKind::Network || command.kind == CommandKind::Background) &&
            command.args[0] != "on" && command.args[0] != "off") {
            result.errors.push_back("line " + std::to_string(lineNumber) + ": " +
                                    (command.kind == CommandKind::Network ? "network" : "background") +
                                    " takes on or off");
            continue;
        }
        // numbersOk has to be tested first, since numbers is empty after a bad word. The negated
        // comparison also refuses "nan", which std::from_chars accepts and which would pass a test
        // for < 0.
        if (command.kind == CommandKind::AdvanceClock && numbersOk && !(command.numbers[0] >= 0)) {
            result.errors.push_back("line " + std::to_string(lineNumber) + ": advance-clock takes seconds >= 0");
            continue;
        }
        if (numbersOk) result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace engine::scenario
