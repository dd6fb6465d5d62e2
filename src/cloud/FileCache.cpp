/*
 * Codes cache bytes with a repeating XOR key and makes sure the cache folder exists under the
 * temporary cache path.
 */
#include "cloud/FileCache.h"

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace cloud {

std::vector<std::uint8_t> XorEncoderDecoder::Encode(const std::vector<std::uint8_t>& data) const {
    // Without a key the bytes pass unchanged; this also keeps the modulo below from dividing by
    // zero.
    if (key_.empty()) return data;
    std::vector<std::uint8_t> out(data.size());
    // The key repeats: with 3 key bytes, data byte 4 uses key byte 1. A second pass restores the
    // input, which is why Decode calls Encode.
    for (std::size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<std::uint8_t>(data[i] ^ static_cast<std::uint8_t>(key_[i % key_.size()]));
    return out;
}

std::filesystem::path SHA1CacheLocator::CacheFolder() {
    return std::filesystem::path(engine::Paths::temporaryCachePath()) / "kgcache";
}

bool CacheService::CheckCreateCacheDirectory() {
    const auto folder = SHA1CacheLocator::CacheFolder();
    if (engine::Files::IsFolder(folder)) return true;
    if (engine::Files::CreateFolders(folder)) return true;
    core::Log::ErrorF("CacheService: the cache folder {} could not be created", folder.string());
    return false;
}

} // namespace cloud
