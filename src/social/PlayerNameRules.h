#pragma once
// What a chosen nickname must be. Other players see it in their league rooms, so besides the length
// and the bad words it may hold no markup ("<", ">") and no control characters.
#include <optional>
#include <string>
#include <vector>

namespace social {

enum class NameRefusal { BadWord, Length, Markup };

struct NameCheck {
    std::string name; // the trimmed name when accepted
    std::optional<NameRefusal> refusal;
    bool Accepted() const { return !refusal.has_value(); }
};

constexpr std::size_t MinNameLength = 3;
constexpr std::size_t MaxNameLength = 15;
// Trimmed from both ends: blank, comma, full stop, slash and vertical bar.
inline constexpr const char* NameTrimSet = " ,./|";

// Bad words are looked for in the lower-cased untrimmed text (the list is lower case; an empty entry
// matches every name); the length is counted in UTF-16 code units after trimming.
NameCheck CheckPlayerName(const std::string& text, const std::vector<std::string>& badWords);

// A JSON array of strings; anything else gives an empty list and a log line.
std::vector<std::string> ParseBadWords(const std::string& json);

} // namespace social
