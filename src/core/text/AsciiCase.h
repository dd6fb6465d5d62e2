#pragma once
// Lower and upper case for ASCII letters only: keys, tags, e-mail addresses and language codes, never words a
// player reads (those go through ICU).
#include <string>
#include <string_view>

namespace core {

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace core
