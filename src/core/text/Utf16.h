#pragma once
// Words and letters of the level, the board and the keyboard are UTF-16; files, logs and the UI's texts
// are UTF-8.
#include <string>
#include <string_view>

namespace core {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Upper case one code unit at a time (ICU's simple mapping), as the target words are stored.
char16_t ToUpperInvariant(char16_t c);
std::u16string ToUpperInvariant(std::u16string_view text);

} // namespace core
