#pragma once
// The byte coder that cache entries pass through on their way to and from the disk.
#include <cstdint>
#include <string>
#include <vector>

namespace cloud {

class ICacheEncoderDecoder {
public:
    virtual ~ICacheEncoderDecoder() = default;
    virtual std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& data) const = 0;
    virtual std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& data) const = 0;
};

// The key text of the cache coding: a setting kept with the build's secrets, bound for the coder only.
struct CacheCodingKey {
    std::string value;
};

} // namespace cloud
