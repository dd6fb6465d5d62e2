/*
 * Builds one level-set entry, either from values given in code or from a JSON object. The JSON
 * path goes member by member through ReadMember, which applies the reader for the wanted type and
 * leaves the field's default when that reader yields nothing. The readers take a native value or
 * its text and signal failure with nullopt, so one bad member does not cost the others.
 */
#include "level/LevelBase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "core/log/Log.h"
#include "services/crypto/Crypto.h"

namespace level {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Text must be a number from end to end once trimmed: " 62.5 " gives 62.5, while "62.5%" leaves
// ptr short of end and gives nullopt. from_chars also parses inf and nan, which is why isfinite is
// checked.
std::optional<double> ReadNumber(const core::Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto text = Trim(v.get_ref<const std::string&>());
        double out = 0;
        const auto* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec == std::errc{} && ptr == end && std::isfinite(out)) return out;
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReadInt(const core::Json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        // 3000000000 fits int64 but not int32, so it is refused instead of being cut down.
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
        return std::nullopt;
    }
    const auto d = ReadNumber(v);
    // Whole values pass, so 5.0 and "5" both give 5, and "5.5" gives nullopt. The range test must
    // come before the cast, because converting an out-of-range double to int32 is undefined.
    if (!d || std::trunc(*d) != *d || *d < std::numeric_limits<std::int32_t>::min() ||
        *d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*d);
}

std::optional<bool> ReadBool(const core::Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const auto t = Trim(v.get_ref<const std::string&>());
        if (t == "true" || t == "True" || t == "TRUE") return true;
        if (t == "false" || t == "False" || t == "FALSE") return false;
    }
    return std::nullopt;
}

template <typename T, typename F>
void ReadMember(const std::string& id, const core::Json& fields, const char* key, T& field, F read) {
    const auto it = fields.find(key);
    // A missing or null member keeps the default without a log line; only a value the reader
    // refuses is logged.
    if (it == fields.end() || it->is_null()) return;
    if (auto v = read(*it))
        field = static_cast<T>(*v);
    else
        core::Log::WarningF("Level {} has an unreadable {}; keeping the default", id, key);
}

} // namespace

LevelBase::LevelBase(level::LevelType levelType, std::int32_t order, std::int32_t letterCount,
                     bool isAssisted, float assistedPercent, std::int32_t maxStep)
    : Id(services::crypto::NewGuid()), Order(order), LetterCount(letterCount), IsAssisted(isAssisted),
      AssistedPercent(assistedPercent), MaxStep(maxStep), LevelType(levelType) {}

// Id is set before the body runs, so the warnings can name the entry even when fields is not an
// object.
LevelBase::LevelBase(std::string id, const core::Json& fields) : Id(std::move(id)) {
    if (!fields.is_object()) {
        core::Log::WarningF("Level {} is not an object; using defaults", Id);
        return;
    }
    ReadMember(Id, fields, "LevelType", LevelType, ReadInt);
    ReadMember(Id, fields, "Order", Order, ReadInt);
    ReadMember(Id, fields, "IsAssisted", IsAssisted, ReadBool);
    ReadMember(Id, fields, "LetterCount", LetterCount, ReadInt);
    ReadMember(Id, fields, "AssistedPercent", AssistedPercent, ReadNumber);
    ReadMember(Id, fields, "MaxStep", MaxStep, ReadInt);
}

} // namespace level
