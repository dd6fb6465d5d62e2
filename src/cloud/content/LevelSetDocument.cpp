/*
 * Converts level sets between JSON and LevelSet, for both the cloud document and the cache entry.
 * Both readers pass their entries through ReadLevel, which turns a value into text, parses that
 * text strictly and then checks the ranges; a level that fails is logged and left out, and the
 * rest are sorted by Order. On the way out, ToCacheJson builds a JSON tree while ToCacheText
 * appends the same members directly to a string, so the two must change together.
 */
#include "cloud/content/LevelSetDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/log/Log.h"

namespace cloud {

namespace {

// The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of room
// here.
template <typename Integer> std::string Decimal(Integer value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The text form of a scalar value, as the document's reader sees it.
std::optional<std::string> TextForm(const core::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
    // Whole numbers as the JSON writer prints them (plain decimal), without a writer per value: a set
    // has thousands of levels.
    if (value.is_number_unsigned()) return Decimal(value.get<std::uint64_t>());
    if (value.is_number_integer()) return Decimal(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number stored as floating point loses its fraction, so 5.0 becomes "5" and
        // ParseInt takes it, while 2.5 stays "2.5" and is refused there. Below 1e15 the cast to
        // long long is in range and exact.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return value.dump();
    }
    // Null, arrays and objects have no text form, which ReadMember reports as a value that does
    // not read.
    return std::nullopt;
}

// The whole text must be one number in 32-bit range: "+7" gives 7, while "", "+", "7a" and
// "3000000000" give nothing. from_chars does not accept a leading plus, so it is stepped over
// first.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::int32_t out = 0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size() || begin == text.data() + text.size())
        return std::nullopt;
    return out;
}

// Parsed as a double and range-checked before narrowing, because converting a value beyond float's
// range is undefined; "1e39" is refused here. The finite check is needed as from_chars also
// accepts "inf" and "nan". Unlike ParseInt, a leading plus is not accepted.
std::optional<float> ParseFloat(const std::string& text) {
    double out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(out) ||
        std::fabs(out) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(out);
}

// Ignores ASCII case, so the "True" that TextForm gives for a JSON boolean and a stored "true"
// both read. Numbers such as "1" do not.
std::optional<bool> ParseBool(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// A missing member counts as success and leaves the field as it was; a member that is present but
// null or malformed fails, sets the reason and also leaves the field alone.
template <typename T, typename Parse>
bool ReadMember(const core::Json& fields, const char* name, T& field, Parse parse, std::string& why) {
    const auto it = fields.find(name);
    if (it == fields.end()) return true;
    const auto text = TextForm(*it);
    const auto value = text ? parse(*text) : std::nullopt;
    if (!value) {
        why = std::string("its ") + name + " does not read";
        return false;
    }
    field = static_cast<T>(*value);
    return true;
}

// A string as JSON text. Plain printable ASCII is written as it stands, as the JSON writer would; any
// other string goes through the writer itself.
void AppendString(std::string& out, const std::string& text) {
    // Bytes of non-ASCII UTF-8 text fail this test whether char is signed or not: they are either
    // negative or above 0x7f. Quotes, backslashes and control characters need escaping, so they go
    // to the writer too.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += core::WriteJson(core::Json(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void AppendInt(std::string& out, std::int32_t value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The texts of the percentages met so far: a set uses a handful of values for thousands of levels,
// and each text comes from the JSON writer, so it is the writer's to the byte.
class FloatTexts {
public:
    // Compares bit patterns, so 0.0 and -0.0 get separate texts. The reference lasts until a later
    // call adds a value, since the vector may then move its strings; append it before calling
    // again.
    const std::string& Of(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (const auto& [known, text] : texts_)
            if (known == bits) return text;
        texts_.emplace_back(bits, core::WriteJson(core::Json(core::JsonNumberFromFloat(value))));
        return texts_.back().second;
    }

private:
    std::vector<std::pair<std::uint32_t, std::string>> texts_;
};

// The sort has to be stable to keep ties in reading order: Orders 2, 1, 1 come out as the second,
// third and first level.
void SortByOrder(LevelSet& data) {
    std::stable_sort(data.Levels.begin(), data.Levels.end(),
                     [](const auto& a, const auto& b) { return a.Order < b.Order; });
}

} // namespace

std::optional<LevelSetEntry> LevelSetDocument::ReadLevel(const std::string& id, const core::Json& fields,
                                                         std::string& why) {
    if (!fields.is_object()) {
        why = "it is not a map";
        return std::nullopt;
    }
    LevelSetEntry level;
    level.Id = id;
    // The chain stops at the first member that does not read, so the reason names that one.
    if (!ReadMember(fields, "LevelType", level.LevelType, ParseInt, why) ||
        !ReadMember(fields, "Order", level.Order, ParseInt, why) ||
        !ReadMember(fields, "IsAssisted", level.IsAssisted, ParseBool, why) ||
        !ReadMember(fields, "LetterCount", level.LetterCount, ParseInt, why) ||
        !ReadMember(fields, "AssistedPercent", level.AssistedPercent, ParseFloat, why) ||
        !ReadMember(fields, "MaxStep", level.MaxStep, ParseInt, why))
        return std::nullopt;
    if (level.LevelType < 0 || level.LevelType > kMaxLevelType) {
        why = "its LevelType " + std::to_string(level.LevelType) + " is not a level kind";
        return std::nullopt;
    }
    // A missing LetterCount is still 0 here and fails, as does a missing MaxStep below. These two
    // are therefore required in practice, while a missing Order or LevelType passes as 0.
    if (level.LetterCount < kMinLetterCount || level.LetterCount > kMaxLetterCount) {
        why = "its LetterCount " + std::to_string(level.LetterCount) + " is not 4 to 7";
        return std::nullopt;
    }
    if (level.MaxStep < 1 || level.MaxStep > kMaxSteps) {
        why = "its MaxStep " + std::to_string(level.MaxStep) + " is not 1 to 10";
        return std::nullopt;
    }
    return level;
}

LevelSet LevelSetDocument::ReadDocument(const core::Json& document) {
    if (!document.is_object()) throw std::runtime_error("the level set is not a map of levels");
    LevelSet data;
    for (auto it = document.begin(); it != document.end(); ++it) {
        std::string why;
        auto level = ReadLevel(it.key(), *it, why);
        // A bad level costs just itself. If all are bad the result is empty and not an error, and
        // the caller has to check for that.
        if (!level) {
            core::Log::Warning("Level " + it.key() + " skipped: " + why);
            continue;
        }
        data.Levels.push_back(std::move(*level));
    }
    SortByOrder(data);
    return data;
}

core::Json LevelSetDocument::ToHeadlessDict(const LevelSetEntry& level) {
    core::Json map = core::Json::object();
    map["Order"] = level.Order;
    map["LevelType"] = level.LevelType;
    map["LetterCount"] = level.LetterCount;
    map["IsAssisted"] = level.IsAssisted;
    map["AssistedPercent"] = core::JsonNumberFromFloat(level.AssistedPercent);
    map["MaxStep"] = level.MaxStep;
    return map;
}

core::Json LevelSetDocument::ToDict(const LevelSetEntry& level) {
    core::Json map = core::Json::object();
    map[level.Id] = ToHeadlessDict(level);
    return map;
}

// Id is stored as a member here, not as the key as in ToDict, so the array keeps the sorted order
// of the levels.
core::Json LevelSetDocument::ToCacheJson(const LevelSet& data) {
    core::Json levels = core::Json::array();
    for (const auto& level : data.Levels) {
        core::Json entry = core::Json::object();
        entry["Id"] = level.Id;
        entry["Order"] = level.Order;
        entry["LetterCount"] = level.LetterCount;
        entry["IsAssisted"] = level.IsAssisted;
        entry["AssistedPercent"] = core::JsonNumberFromFloat(level.AssistedPercent);
        entry["MaxStep"] = level.MaxStep;
        entry["LevelType"] = level.LevelType;
        levels.push_back(std::move(entry));
    }
    core::Json json = core::Json::object();
    json["Levels"] = std::move(levels);
    return json;
}

// Names and order of the members follow the insertions in ToCacheJson. A member added there
// belongs here at the same place, and in ReadLevel to be read back.
std::string LevelSetDocument::ToCacheText(const LevelSet& data) {
    FloatTexts floats;
    std::string out;
    // A size estimate to avoid regrowing: 100 levels reserve 12816 bytes. Longer ids still fit, as
    // the string can grow.
    out.reserve(16 + data.Levels.size() * 128);
    out += "{\"Levels\":[";
    for (std::size_t i = 0; i < data.Levels.size(); ++i) {
        const auto& level = data.Levels[i];
        // The comma goes before each level but the first, so an empty set gives {"Levels":[]}.
        out += i == 0 ? "{\"Id\":" : ",{\"Id\":";
        AppendString(out, level.Id);
        out += ",\"Order\":";
        AppendInt(out, level.Order);
        out += ",\"LetterCount\":";
        AppendInt(out, level.LetterCount);
        out += level.IsAssisted ? ",\"IsAssisted\":true" : ",\"IsAssisted\":false";
        out += ",\"AssistedPercent\":";
        out += floats.Of(level.AssistedPercent);
        out += ",\"MaxStep\":";
        AppendInt(out, level.MaxStep);
        out += ",\"LevelType\":";
        AppendInt(out, level.LevelType);
        out += '}';
    }
    out += "]}";
    return out;
}

LevelSet LevelSetDocument::FromCacheJson(const core::Json& json) {
    const auto levels = json.is_object() ? json.find("Levels") : json.end();
    if (!json.is_object() || levels == json.end() || !levels->is_array())
        throw std::runtime_error("the cached level set has no Levels");
    LevelSet data;
    for (const auto& entry : *levels) {
        const auto id = entry.is_object() ? entry.find("Id") : entry.end();
        // Set in advance because ReadLevel, which gives the other reasons, is not called for an
        // entry without a string Id.
        std::string why = "it has no Id";
        std::optional<LevelSetEntry> level;
        if (entry.is_object() && id != entry.end() && id->is_string())
            level = ReadLevel(id->get<std::string>(), entry, why);
        if (!level) {
            core::Log::Warning("A cached level was skipped: " + why);
            continue;
        }
        data.Levels.push_back(std::move(*level));
    }
    // Unlike ReadDocument, an empty result throws here, so a cache entry with nothing playable
    // does not pass for a loaded set.
    if (data.Levels.empty()) throw std::runtime_error("the cached level set holds no playable level");
    SortByOrder(data);
    return data;
}

} // namespace cloud
