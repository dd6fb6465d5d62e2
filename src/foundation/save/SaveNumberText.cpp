/*
 * Turns floats, doubles and integers into the number texts of the save file and back. Both
 * floating types share one template that takes the shortest scientific digits and lays them out
 * again, plain or with an exponent, so only the digit limit differs between them. Parsing accepts
 * a text only when it is consumed to its last character and the value fits, and otherwise gives
 * nothing. No state is kept between calls.
 */
#include "foundation/save/SaveNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace foundation::SaveNumberText {
namespace {

// `plainDigits`: the largest number of integer digits still written without an exponent.
template <typename F> std::string Format(F value, int plainDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Zero is settled here with its sign, so "-0" survives a round trip and the digits below start
    // with a non-zero one.
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // The shortest round-trip digits, as d.ddde±x.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    // The exponent text keeps its sign, as in "+03"; atoi takes the leading plus, which from_chars
    // would refuse.
    int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // 1234.5 gives the digits "12345" and exponent 3, so scale is 4 and the point goes after
    // "1234".
    const int scale = exponent + 1; // digits before the decimal point
    // A float of 10000000 has scale 8, over its limit of 7, and becomes "1E+07"; 0.0001 has scale
    // -3 and stays plain, with three zeros after the point.
    if (scale > plainDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, 1, '0');
        out += e;
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (static_cast<std::size_t>(scale) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

template <typename F> std::optional<F> ParseFloating(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<F>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
    if (text.empty()) return std::nullopt;
    // Only plain decimal numbers: from_chars would also take "inf" and "nan" spellings.
    for (char c : text) {
        const bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;
    }
    F value{};
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A leading plus, leftover characters as in "1.5-", and a value out of range for F all end
    // here as absent.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename I> std::optional<I> ParseInteger(std::string_view text) {
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops early and "2147483648" does not fit an Int32; both are absent rather than cut
    // short or clamped.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string FormatSingle(float value) {
    return Format(value, 7);
}
std::string FormatDouble(double value) {
    return Format(value, 15);
}

std::optional<float> ParseSingle(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

} // namespace foundation::SaveNumberText
