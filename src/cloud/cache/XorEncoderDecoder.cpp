#include "cloud/cache/XorEncoderDecoder.h"

#include <algorithm>
#include <stdexcept>

namespace cloud {

XorEncoderDecoder::XorEncoderDecoder(const std::string& key)
    : XorEncoderDecoder(std::vector<std::uint8_t>(key.begin(), key.end())) {}

XorEncoderDecoder::XorEncoderDecoder(std::vector<std::uint8_t> key) : key_(std::move(key)) {
    if (key_.empty()) throw std::invalid_argument("key length must be greater than 0");
}

std::vector<std::uint8_t> XorEncoderDecoder::Encode(const std::vector<std::uint8_t>& data) const {
    // The key repeated into a block of a few hundred bytes, so the loop runs over long stretches (which
    // the compiler vectorises) instead of a division per byte: the level set's entry is a few hundred
    // kilobytes.
    std::vector<std::uint8_t> out(data.size());
    const std::size_t keyLength = key_.size();
    const std::size_t blockLength = keyLength * ((512 + keyLength - 1) / keyLength);
    std::vector<std::uint8_t> block(std::min(blockLength, data.size()));
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = key_[i % keyLength];
    for (std::size_t start = 0; start < data.size(); start += blockLength) {
        const std::size_t count = std::min(blockLength, data.size() - start);
        const std::uint8_t* in = data.data() + start;
        std::uint8_t* to = out.data() + start;
        for (std::size_t k = 0; k < count; ++k)
            to[k] = static_cast<std::uint8_t>(in[k] ^ block[k]);
    }
    return out;
}

} // namespace cloud
