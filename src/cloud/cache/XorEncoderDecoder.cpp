#include "cloud/cache/XorEncoderDecoder.h"

#include <stdexcept>

namespace cloud {

XorEncoderDecoder::XorEncoderDecoder(const std::string& key)
    : XorEncoderDecoder(std::vector<std::uint8_t>(key.begin(), key.end())) {}

XorEncoderDecoder::XorEncoderDecoder(std::vector<std::uint8_t> key) : key_(std::move(key)) {
    if (key_.empty()) throw std::invalid_argument("key length must be greater than 0");
}

std::vector<std::uint8_t> XorEncoderDecoder::Encode(const std::vector<std::uint8_t>& data) const {
    std::vector<std::uint8_t> out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<std::uint8_t>(data[i] ^ key_[i % key_.size()]);
    return out;
}

} // namespace cloud
