#pragma once
// Lower case for ASCII letters only: keys, tags, e-mail addresses and language codes, never words a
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

} // namespace core
