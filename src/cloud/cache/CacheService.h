#pragma once
// The app's one file cache. It hands out entry objects: temporary entries that carry their own expiry
// time (in the temporary-cache folder) and persistent entries described by a side file (in the
// persistent-data folder); both folders end in "/kgcache/".
#include <memory>
#include <string>

#include "cloud/cache/ICacheEncoderDecoder.h"
#include "cloud/cache/PersistentCache.h"
#include "cloud/cache/TempCache.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"

namespace cloud {

class CacheService {
public:
    // Without a coder (no coding key set) entries are stored uncoded.
    using Inject = core::Deps<core::Optional<ICacheEncoderDecoder>>;
    explicit CacheService(std::shared_ptr<ICacheEncoderDecoder> encoderDecoder = nullptr);

    static std::string TEMP_CACHE_DIR() { return CacheEnvironment::TempFolder(); }
    static std::string PERSISTENT_CACHE_DIR() { return CacheEnvironment::PersistentFolder(); }

    // Coding on, compression off, expiration zero.
    template <typename T> std::shared_ptr<TempCache<T>> CreateTempCache(const std::string& key) const {
        auto entry = std::make_shared<TempCache<T>>(encoderDecoder_);
        entry->SetKey(key);
        return entry;
    }
    std::shared_ptr<PersistentCache<>> CreatePersistentCache(const std::string& key, bool canExpire) const {
        return CreatePersistentCache<CacheBytes>(key, canExpire);
    }
    template <typename T>
    std::shared_ptr<PersistentCache<T>> CreatePersistentCache(const std::string& key, bool canExpire) const {
        auto entry = std::make_shared<PersistentCache<T>>(encoderDecoder_, canExpire);
        entry->SetKey(key);
        return entry;
    }

    // Creates the persistent folder with any missing parents; false (and a log line) when it cannot.
    bool CheckCreateCacheDirectory();

    // Removes, from the persistent folder, entries without a side file, entries whose side file is
    // empty or unreadable, and entries that may expire once 48 whole hours have passed since their last
    // save or read. Only the visited file and its own side file are deleted; the path written inside a
    // side file is never followed.
    core::Task<void> ClearExpiredCache();

    // The bytes of every file directly in the persistent folder (entries and side files).
    double CalculateTotalCacheSize();

private:
    std::shared_ptr<ICacheEncoderDecoder> encoderDecoder_;
};

} // namespace cloud
