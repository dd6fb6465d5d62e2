/*
 * Reads a stored configuration text as a whole number, a floating-point number or a boolean each
 * time it is asked. The two numeric readers share one path: blanks are trimmed, a leading plus is
 * dropped, and std::from_chars must then consume the text to its end. The boolean reader compares
 * the lower-cased text with two fixed word lists. A text that does not fit raises FormatException,
 * which quotes the stored text.
 */
#include "framework/settings/KorvelConfigValue.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace framework {
namespace {
std::string_view TrimBlanks(std::string_view text) {
    // std::isspace is undefined for negative values, so the cast is needed where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string_view WithoutPlus(std::string_view text) {
    // std::from_chars takes a minus but no plus, so "+5" must become "5". "+-5" keeps its plus and
    // is rejected instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::int64_t KorvelConfigValue::LongValue() const {
    const std::string_view text = WithoutPlus(TrimBlanks(value_));
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // Parsing stops at the first foreign character, so "12ab" gives 12 with `end` at 'a'; the end
    // check rejects it. A number beyond 64 bits comes back as an error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw FormatException(fmt::format("ConfigValue '{0}' is not a whole number", value_));
    return result;
}

double KorvelConfigValue::DoubleValue() const {
    const std::string_view text = WithoutPlus(TrimBlanks(value_));
    double result = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw FormatException(fmt::format("ConfigValue '{0}' is not a number", value_));
    return result;
}

bool KorvelConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> truths = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falsehoods = {"0", "false", "f", "no", "n", "off", ""};
    // Blanks are not trimmed here, so only the exact words match.
    const std::string lower = Lower(value_);
    for (auto t : truths)
        if (lower == t) return true;
    for (auto f : falsehoods)
        if (lower == f) return false;
    throw FormatException(fmt::format("ConfigValue '{0}' is not a boolean value", value_));
}

} // namespace framework
