#pragma once
// Cache coding by XOR with a repeating key. Coding twice gives the input back; the length never changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cache/ICacheEncoderDecoder.h"

namespace cloud {

class XorEncoderDecoder final : public ICacheEncoderDecoder {
public:
    // Both throw std::invalid_argument("key length must be greater than 0") for an empty key.
    explicit XorEncoderDecoder(const std::string& key);
    explicit XorEncoderDecoder(std::vector<std::uint8_t> key);

    std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& data) const override;
    std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& data) const override {
        return Encode(data);
    }

    const std::vector<std::uint8_t>& Key() const { return key_; }

private:
    std::vector<std::uint8_t> key_;
};

} // namespace cloud
