/*
 * Expands placeholders in one left-to-right pass. SmartFormat copies plain text, cuts out each
 * balanced brace group, splits it at the first colon into selector and format, then lets Lookup
 * find the value and Apply render it. Apply calls SmartFormat again on a chosen wording, which is
 * how nested placeholders get expanded.
 */
#include "foundation/localization/SmartFormat.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace foundation {

std::string FormatValue::ToText() const {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value_);
}

// Text counts by being non-empty, not by what it says: "false" and "0" are both true.
bool FormatValue::IsTruthy() const {
    struct Visitor {
        bool operator()(bool b) const { return b; }
        bool operator()(std::int64_t i) const { return i != 0; }
        bool operator()(double d) const { return d != 0.0; }
        bool operator()(const std::string& s) const { return !s.empty(); }
    };
    return std::visit(Visitor{}, value_);
}

namespace {

// Position of the '}' that closes the '{' at `open`, or npos.
std::size_t MatchingClose(std::string_view text, std::size_t open) {
    // `open` must be at a '{', which brings depth to 1. In "{a:{b}|c}" depth rises to 2 at index
    // 3, falls to 1 at 5 and to 0 at 8, the result.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Splits at the separators that are not inside a nested placeholder.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
    // The parts are views into `text`. "a|{x:b|c}" gives "a" and "{x:b|c}", as the second bar sits
    // at depth 1; empty text gives one empty part.
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}') --depth;
        if (text[i] == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool AllDigits(std::string_view text) {
    // all_of is true for an empty range, so the empty selector has to be ruled out first.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const FormatValue* Lookup(std::string_view selector, const FormatArguments& args,
                          const FormatVariables& variables) {
    if (AllDigits(selector)) {
        // Six digits at most keep std::stoul within range; a longer number names no argument.
        if (selector.size() > 6) return nullptr;
        const auto index = static_cast<std::size_t>(std::stoul(std::string(selector)));
        return index < args.size() ? &args[index] : nullptr;
    }
    auto it = variables.find(selector);
    return it != variables.end() ? &it->second : nullptr;
}

std::string Apply(const FormatValue& value, std::string_view format, const FormatArguments& args,
                  const FormatVariables& variables) {
    auto choices = SplitTopLevel(format, '|');
    if (choices.size() >= 2) {
        // Choices after the second are ignored.
        auto chosen = value.IsTruthy() ? choices[0] : choices[1];
        return SmartFormat(chosen, args, variables);
    }
    if (!format.empty() && std::all_of(format.begin(), format.end(), [](char c) { return c == '0'; })) {
        if (const auto* i = std::get_if<std::int64_t>(&value.value())) {
            // The sign goes on after the padding, so the width counts digits only: -5 with "000"
            // gives "-005", and 1234 with "00" stays "1234".
            std::string digits = std::to_string(*i < 0 ? -*i : *i);
            if (digits.size() < format.size()) digits.insert(0, format.size() - digits.size(), '0');
            return (*i < 0 ? "-" : "") + digits;
        }
    }
    // Zeros on a value that is not a whole number, and formats of another kind, end here and have
    // no effect.
    return value.ToText();
}

} // namespace

std::string SmartFormat(std::string_view pattern, const FormatArguments& args,
                        const FormatVariables& variables) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '{') {
            out += pattern[i++];
            continue;
        }
        const auto close = MatchingClose(pattern, i);
        if (close == std::string_view::npos) {
            // An unclosed brace ends the expansion: the rest is copied as written.
            out.append(pattern.substr(i));
            break;
        }
        const auto inner = pattern.substr(i + 1, close - i - 1);
        const auto colon = inner.find(':');
        const auto selector = inner.substr(0, colon);
        const auto format = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
        if (const auto* value = Lookup(selector, args, variables))
            out += Apply(*value, format, args, variables);
        else
            out.append(pattern.substr(i, close - i + 1));
        // Goes on behind the closing brace, so braces inside an inserted value are not expanded.
        i = close + 1;
    }
    return out;
}

} // namespace foundation
