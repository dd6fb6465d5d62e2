#pragma once
// The file cache of cloud reads: its folder "kgcache" under the cache folder, the coding of its
// contents and where an entry lives.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"

namespace cloud {

class ICacheEncoderDecoder {
public:
    virtual ~ICacheEncoderDecoder() = default;
    virtual std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& data) const = 0;
    virtual std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& data) const = 0;
};

// The key text of the cache coding: a setting of the build, bound for the encoder only.
struct CacheCodingKey {
    std::string value;
};

class XorEncoderDecoder final : public ICacheEncoderDecoder {
public:
    using Inject = core::Deps<CacheCodingKey>;
    explicit XorEncoderDecoder(std::shared_ptr<CacheCodingKey> key)
        : key_(key ? key->value : std::string()) {}
    std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& data) const override;
    std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& data) const override {
        return Encode(data);
    }

private:
    std::string key_;
};

class SHA1CacheLocator {
public:
    // The folder of the cache entries.
    static std::filesystem::path CacheFolder();
};

class CacheService {
public:
    // Creates the cache folder when it is missing; false (and a log line) when it cannot be made.
    bool CheckCreateCacheDirectory();
};

} // namespace cloud
