#pragma once
// UTF-8 one code point at a time, for code that walks text itself (escaping, input filtering).
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Reads the code point at `i` and moves `i` past it. A malformed sequence (bad lead byte, missing
// continuation, overlong form, surrogate, past U+10FFFF) reads as U+FFFD and consumes one byte, so a
// stray byte never swallows the valid text after it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

// Appends `code` encoded as UTF-8; the caller passes a scalar value.
void AppendUtf8(std::string& out, char32_t code);

// The text with every malformed sequence replaced by U+FFFD, as NextCodePoint reads it.
std::string ToValidUtf8(std::string_view text);

} // namespace core
