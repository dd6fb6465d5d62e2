#pragma once
// Names of cache entry files.
#include <string>
#include <string_view>

namespace cloud {

class Digest {
public:
    // The SHA-1 of the text's UTF-8 bytes as 40 lower-case hexadecimal characters.
    static std::string SHA1(std::string_view text);
};

} // namespace cloud
