/*
 * Turns JSON values into typed profile values. Scalars go through DocumentText and are then
 * parsed, except that DocumentNumber takes a JSON number directly; a value that does not fit
 * raises ProfileValueError. The map readers do not throw for a bad entry: ParseDict leaves it out
 * and ParseCounts stores 0 for it.
 */
#include "cloud/profile/DocumentValues.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "core/text/AsciiCase.h"

namespace cloud {
namespace {

// Text of nothing but blanks becomes empty, which the number parsers then refuse.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <typename I> std::optional<I> ParseInteger(const std::string& raw) {
    std::string text = Trimmed(raw);
    // from_chars does not accept a leading plus, so "+5" is read as "5".
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    I value{};
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters ("12abc") and overflow both fail: "2147483648" is refused as 32-bit but
    // reads as 64-bit.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

template <typename I> I ReadInteger(const core::Json& value) {
    const std::string text = DocumentText(value);
    auto parsed = ParseInteger<I>(text);
    if (!parsed) throw ProfileValueError("not a whole number: \"" + text + "\"");
    return *parsed;
}

} // namespace

std::string DocumentText(const core::Json& value) {
    switch (value.type()) {
    case core::Json::value_t::null:
        throw ProfileValueError("the value is null");
    case core::Json::value_t::string:
        return value.get<std::string>();
    case core::Json::value_t::boolean:
        return value.get<bool>() ? "True" : "False";
    case core::Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case core::Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case core::Json::value_t::number_float: {
        const double d = value.get<double>();
        // A whole float prints without a fraction, so 12.0 becomes "12" and still reads as an
        // integer. The bound lies below the 64-bit limit of about 9.22e18, which keeps the cast
        // defined.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18)
            return std::to_string(static_cast<std::int64_t>(d));
        // A fraction stays in the text: 2.5 gives "2.5", which the integer readers refuse rather
        // than round.
        return fmt::format("{}", d);
    }
    default:
        throw ProfileValueError(std::string("a ") + core::JsonTypeName(value) + " where a value belongs");
    }
}

std::int32_t DocumentInt(const core::Json& value) {
    return ReadInteger<std::int32_t>(value);
}

std::int64_t DocumentInt64(const core::Json& value) {
    return ReadInteger<std::int64_t>(value);
}

// Case and outer blanks do not matter, but numbers are refused: 1 becomes "1", which is neither
// word.
bool DocumentBool(const core::Json& value) {
    const std::string text = core::AsciiLower(Trimmed(DocumentText(value)));
    if (text == "true") return true;
    if (text == "false") return false;
    throw ProfileValueError("not True or False: \"" + text + "\"");
}

double DocumentNumber(const core::Json& value) {
    // A JSON number skips the text form, so it is not printed and parsed again.
    if (value.is_number()) return value.get<double>();
    const std::string text = Trimmed(DocumentText(value));
    double d = 0;
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, d);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ProfileValueError("not a number: \"" + text + "\"");
    return d;
}

template <> DocumentMap<std::int32_t> ParseDict<std::int32_t>(const core::Json& value, bool debug) {
    DocumentMap<std::int32_t> out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const core::Json& entry = it.value();
        if (!entry.is_number()) {
            core::Log::WarningF("User: the map entry {} is not a number; left out", it.key());
            continue;
        }
        const double d = entry.get<double>();
        // This must come before the conversion, since casting an out-of-range double to an integer
        // is undefined.
        if (!std::isfinite(d) || d > INT32_MAX || d < INT32_MIN) {
            core::Log::WarningF("User: the map entry {} is out of range; left out", it.key());
            continue;
        }
        // Floats round to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
        // gives -3. DocumentInt would throw for both.
        const auto converted = entry.is_number_float() ? static_cast<std::int32_t>(std::lround(d))
                                                       : static_cast<std::int32_t>(entry.get<std::int64_t>());
        out[it.key()] = converted;
        if (debug) core::Log::Info(it.key() + " : " + std::to_string(converted));
    }
    return out;
}

template <> DocumentMap<bool> ParseDict<bool>(const core::Json& value, bool debug) {
    DocumentMap<bool> out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Only a real JSON boolean counts here; the text "true", which DocumentBool accepts, is
        // left out.
        if (!it.value().is_boolean()) {
            core::Log::WarningF("User: the map entry {} is not a boolean; left out", it.key());
            continue;
        }
        out[it.key()] = it.value().get<bool>();
        if (debug) core::Log::Info(it.key() + " : " + (out[it.key()] ? "True" : "False"));
    }
    return out;
}

DocumentMap<std::int32_t> ParseCounts(const core::Json& value) {
    DocumentMap<std::int32_t> out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::int32_t count = 0;
        try {
            // DocumentInt throws before the assignment, so count stays 0 and the key is kept. The
            // text "7" counts 7; null or 2.5 counts 0.
            count = DocumentInt(it.value());
        } catch (const ProfileValueError&) {
        }
        out[it.key()] = count;
    }
    return out;
}

} // namespace cloud
