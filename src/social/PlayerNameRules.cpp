/*
 * Judges a typed name and returns either its trimmed form or one reason for refusal.
 * CheckPlayerName tests bad words, then encoding and markup, then length, and stops at the first
 * failure; the name is filled in only after the last test. ParseBadWords supplies its word list.
 */
#include "social/PlayerNameRules.h"

#include <unicode/uchar.h>

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/text/Utf8.h"

namespace social {
namespace {

// The text as code points; none when it is not valid UTF-8.
std::optional<std::u32string> Decode(const std::string& text) {
    std::u32string out;
    // NextCodePoint advances i itself, so the loop header has no step.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = core::NextCodePoint(text, i);
        // A real U+FFFD takes three bytes; a malformed sequence reads as one and consumes one byte.
        if (c == 0xFFFD && i - at != 3) return std::nullopt;
        out.push_back(c);
    }
    return out;
}

std::string Lower(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();)
        core::AppendUtf8(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(core::NextCodePoint(text, i)))));
    return out;
}

bool HasMarkupOrControl(const std::u32string& text) {
    for (char32_t c : text) {
        if (c == U'<' || c == U'>') return true;
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return true;
        // Line and paragraph separators and the bidirectional controls change how a row is drawn.
        if (c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return true;
    }
    return false;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(NameTrimSet);
    if (first == std::string::npos) return {};
    // The last index is inclusive, hence the + 1: with a space in the set, " Ann " has first 1 and
    // last 3, so three characters remain.
    return text.substr(first, text.find_last_not_of(NameTrimSet) - first + 1);
}

} // namespace

NameCheck CheckPlayerName(const std::string& text, const std::vector<std::string>& badWords) {
    NameCheck check;
    // Only the name is lowered, so list entries must be lower case already. The match is by
    // substring: "bad" also refuses "Badger".
    const std::string lower = Lower(text);
    for (const auto& word : badWords)
        if (lower.find(word) != std::string::npos) {
            check.refusal = NameRefusal::BadWord;
            return check;
        }
    const std::string trimmed = Trim(text);
    const auto decoded = Decode(trimmed);
    // Malformed UTF-8 has no reason of its own and is reported as Markup.
    if (!decoded) {
        check.refusal = NameRefusal::Markup;
        return check;
    }
    if (HasMarkupOrControl(*decoded)) {
        check.refusal = NameRefusal::Markup;
        return check;
    }
    std::size_t units = 0;
    for (char32_t c : *decoded)
        units += c > 0xFFFF ? 2 : 1;
    if (units < MinNameLength || units > MaxNameLength) {
        check.refusal = NameRefusal::Length;
        return check;
    }
    check.name = trimmed;
    return check;
}

std::vector<std::string> ParseBadWords(const std::string& json) {
    std::vector<std::string> words;
    const auto parsed = core::ParseJson(json);
    if (!parsed || !parsed.value->is_array()) {
        core::Log::Warning("Player name: the bad-word list is not a JSON array; no word is refused");
        return words;
    }
    for (const auto& entry : *parsed.value)
        if (entry.is_string()) words.push_back(entry.get<std::string>());
    return words;
}

} // namespace social
