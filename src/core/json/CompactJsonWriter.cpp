// The compact text of a document, written straight into one string. The byte-for-byte model is
// nlohmann's dump(-1, ' ', false, replace): stored trees, caches and messages are compared and read
// back as text, so the bytes must not move. Most of what the game writes is objects of plain ASCII
// keys and whole numbers, and nlohmann's writer spends tens of instructions a byte on them (a UTF-8
// decoder step per character of every string, a small buffer flushed per token). Those go the short
// way here; the rare rest (non-ASCII text, doubles, binary values) is handed to nlohmann itself.
#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/Json.h"

namespace core {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Appends the value exactly as nlohmann writes it on its own.
void AppendAsNlohmann(std::string& out, const Json& value) {
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whether any of the eight bytes needs a look of its own: outside ASCII, a control character, a quote
// or a backslash (bit tricks on a word at a time; long texts are mostly plain).
bool AnySpecial(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
    return ((word & highs) | control | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) != 0;
}

// The quoted string; false (nothing written) when it holds a byte outside ASCII, which nlohmann checks
// as UTF-8 and may replace.
bool AppendAsciiString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    const char* run = text.data(); // the plain bytes not yet appended begin here
    const char* const end = text.data() + text.size();
    for (const char* p = run; p < end;) {
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (!AnySpecial(word)) {
                p += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            ++p;
            continue;
        }
        if (byte >= 0x80) {
            out.resize(start);
            return false;
        }
        out.append(run, p);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            out.append(escape, sizeof escape);
        }
        }
        run = ++p;
    }
    out.append(run, end);
    out += '"';
    return true;
}

void AppendString(std::string& out, const std::string& text) {
    if (!AppendAsciiString(out, text)) AppendAsNlohmann(out, Json(text));
}

template <typename Number> void AppendWhole(std::string& out, Number number) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void Append(std::string& out, const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        const auto& members = *value.get_ptr<const Json::object_t*>();
        out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            Append(out, member);
        }
        out += '}';
        return;
    }
    case Json::value_t::array: {
        const auto& elements = *value.get_ptr<const Json::array_t*>();
        out += '[';
        bool first = true;
        for (const auto& element : elements) {
            if (!first) out += ',';
            first = false;
            Append(out, element);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        AppendString(out, *value.get_ptr<const Json::string_t*>());
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::number_integer:
        AppendWhole(out, value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        AppendWhole(out, value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
    case Json::value_t::binary:
    case Json::value_t::discarded:
        AppendAsNlohmann(out, value);
        return;
    }
}

} // namespace

std::string WriteJson(const Json& value) {
    std::string out;
    Append(out, value);
    return out;
}

} // namespace core
