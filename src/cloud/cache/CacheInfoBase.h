#pragma once
// The base of every cache entry: a short-lived builder that the cache service hands out. Set the key,
// the value and the options through the chaining setters, then Save() or Read(). The entry file is
// named by the SHA-1 of the key, in the folder of the entry's kind; its bytes pass through the coder
// unless coding is switched off.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cloud/cache/CacheEnvironment.h"
#include "cloud/cache/Digest.h"
#include "cloud/cache/ICacheEncoderDecoder.h"
#include "cloud/cache/IO.h"
#include "cloud/cache/PersistentCacheDetail.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/Task.h"

namespace cloud {

using CacheBytes = std::vector<std::uint8_t>;

template <typename T, typename TSelf> class CacheInfoBase : public std::enable_shared_from_this<TSelf> {
public:
    explicit CacheInfoBase(std::shared_ptr<ICacheEncoderDecoder> coder) : encoderDecoder(std::move(coder)) {}
    virtual ~CacheInfoBase() = default;

    // The folder of the entry's kind, ending with "/".
    virtual std::string SaveLocation() const = 0;
    // True when written; a failure to make the folder or write the file reaches the caller.
    virtual core::Task<bool> Save() = 0;
    // Whether a value was read.
    virtual core::Task<bool> Read() = 0;
    // The write pipeline: code, make the folder, write the whole entry file.
    virtual core::Task<bool> ProcessData(CacheBytes bytes) {
        if (encode && encoderDecoder) bytes = encoderDecoder->Encode(bytes);
        bytes = Compress(std::move(bytes));
        const std::string path = GetSaveKey();
        IO::MakeParentDirectory(path);
        co_await IO::Write(path, std::move(bytes));
        core::Log::Info("Set Cache Path: " + path);
        co_return true;
    }

    const T& GetObject() const { return objectToCache; }
    TSelf& SetKey(std::string value) {
        key = std::move(value);
        return Self();
    }
    TSelf& SetObjectToCache(T value) {
        objectToCache = std::move(value);
        return Self();
    }
    TSelf& SetCompress(bool value) {
        compress = value;
        return Self();
    }
    TSelf& SetEncode(bool value) {
        encode = value;
        return Self();
    }

    std::string GetSaveKey() const { return SaveLocation() + Digest::SHA1(key); }
    bool HasCache() const { return IO::HasCacheByPath(GetSaveKey()); }

    // The read pipeline: the whole entry file, decoded. A file error reaches the caller.
    core::Task<CacheBytes> GetCache() {
        auto bytes = co_await IO::Read(GetSaveKey());
        bytes = Decompress(std::move(bytes));
        if (encode && encoderDecoder) bytes = encoderDecoder->Decode(bytes);
        co_return bytes;
    }

    // Writes the side file of a persistent entry: now as the last fetch, 48 hours to expire.
    core::Task<void> CacheUsed(std::int64_t fileSize, bool canExpire) {
        const std::string path = GetSaveKey();
        IO::MakeParentDirectory(path);
        PersistentCacheDetail detail;
        detail.CachePath = path;
        detail.lastFetchTime = CacheEnvironment::UtcNow();
        detail.canExpire = canExpire;
        detail.FileSize = fileSize;
        const std::string text = core::WriteJson(detail.ToJson());
        std::string sidePath = path + PersistentCacheDetail::kSuffix;
        CacheBytes bytes(text.begin(), text.end());
        co_await IO::Write(std::move(sidePath), std::move(bytes));
    }

    // Kept for the entry format; the bytes pass unchanged.
    static CacheBytes Compress(CacheBytes bytes) { return bytes; }
    static CacheBytes Decompress(CacheBytes bytes) { return bytes; }

protected:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    // Keeps an entry owned by a shared pointer alive while its save or read runs.
    std::shared_ptr<TSelf> KeepAlive() { return this->weak_from_this().lock(); }

    std::string key;
    T objectToCache{};
    bool compress = false;
    bool encode = true;
    std::shared_ptr<ICacheEncoderDecoder> encoderDecoder;
};

} // namespace cloud
