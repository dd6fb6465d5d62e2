#pragma once
// Where a cache key's entry file is named: the SHA-1 of the key.
#include <string>
#include <vector>

namespace cloud {

class SHA1CacheLocator {
public:
    std::string CreateCachePath(const std::string& key) const;
    // The paths, in input order, whose text begins with the key's file name.
    std::vector<std::string> GetSameKeyCachePathes(const std::string& key,
                                                   const std::vector<std::string>& paths) const;
};

} // namespace cloud
