/*
 * Names entry files by key hash and finds the paths that belong to a key.
 */
#include "cloud/cache/SHA1CacheLocator.h"

#include "cloud/cache/Digest.h"

namespace cloud {

std::string SHA1CacheLocator::CreateCachePath(const std::string& key) const {
    return Digest::SHA1(key);
}

std::vector<std::string>
SHA1CacheLocator::GetSameKeyCachePathes(const std::string& key, const std::vector<std::string>& paths) const {
    const std::string name = Digest::SHA1(key);
    std::vector<std::string> out;
    for (const auto& path : paths)
        if (path.rfind(name, 0) == 0) out.push_back(path);
    return out;
}

} // namespace cloud
