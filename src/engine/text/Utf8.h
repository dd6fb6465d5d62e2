#pragma once
// UTF-8 to code points and back.
#include <string>
#include <string_view>

namespace engine {

struct Utf8 {
    // A malformed sequence gives U+FFFD and decoding goes on at the next byte.
    static std::u32string Decode(std::string_view utf8);
    static void Append(std::string& out, char32_t code);
    static std::string Encode(std::u32string_view codes);
};

} // namespace engine
