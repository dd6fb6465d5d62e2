/*
 * Saves and loads one entry together with the record of its use. Save turns the value into bytes,
 * has CacheUsed note the size, then passes the bytes to ProcessData. Read goes through LoadEntry,
 * which gets the bytes from GetCache, replaces objectToCache and calls CacheUsed again; an error
 * there makes ReadEntry drop both files and return false. CacheService sets the key before it
 * hands an entry out.
 */
#pragma once
// A persistent cache entry in the persistent-data folder, described by its side file. PersistentCache<>
// caches raw bytes; PersistentCache<T> caches a value as JSON.
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "cloud/cache/CacheInfoBase.h"
#include "cloud/cache/CacheJson.h"
#include "core/errors/ExceptionText.h"
#include "core/tasks/Settle.h"

namespace cloud {

template <typename T = CacheBytes> class PersistentCache : public CacheInfoBase<T, PersistentCache<T>> {
    using Base = CacheInfoBase<T, PersistentCache<T>>;
    static constexpr bool kBytes = std::is_same_v<T, CacheBytes>;

public:
    PersistentCache(std::shared_ptr<ICacheEncoderDecoder> coder, bool canExpire)
        : Base(std::move(coder)), canExpire(canExpire) {}

    std::string SaveLocation() const override { return CacheEnvironment::PersistentFolder(); }
    bool CanExpire() const { return canExpire; }

    // KeepAlive's pointer is held in the coroutine's frame, so the entry outlives the wait even if
    // the caller lets go of it.
    core::Task<bool> Save() override { return SaveEntry(this, this->KeepAlive()); }
    core::Task<bool> Read() override { return ReadEntry(this, this->KeepAlive()); }

private:
    // The side file goes first; a failed entry write leaves it behind, and sweeps leave it alone.
    static core::Task<bool> SaveEntry(PersistentCache* self, std::shared_ptr<PersistentCache> keep) {
        (void)keep;
        // Filled before the first await, so a change to objectToCache during the save does not
        // reach the file.
        CacheBytes content;
        if constexpr (kBytes) {
            IO::MakeParentDirectory(self->GetSaveKey());
            content = self->objectToCache;
        } else {
            const std::string text = CacheJson<T>::ToText(self->objectToCache);
            content.assign(text.begin(), text.end());
        }
        co_await self->CacheUsed(static_cast<std::int64_t>(content.size()), self->canExpire);
        const bool written = co_await self->ProcessData(std::move(content));
        co_return written;
    }

    static core::Task<bool> ReadEntry(PersistentCache* self, std::shared_ptr<PersistentCache> keep) {
        (void)keep;
        const std::string path = self->GetSaveKey();
        if (!IO::HasCacheByPath(path)) co_return false;
        auto load = LoadEntry(self);
        // A co_await is not allowed inside a catch handler, so Settle turns a throw into a result
        // and the deletes below can be awaited.
        const auto loaded = co_await core::Tasks::Settle(std::move(load));
        if (loaded.Succeeded()) co_return true;
        core::Log::Error("Cache Read Failed Error: " + loaded.ErrorText());
        std::string sidePath = path + PersistentCacheDetail::kSuffix;
        co_await IO::Delete(path);
        co_await IO::Delete(std::move(sidePath));
        co_return false;
    }

    // Reads the file into the entry; throws when it cannot be read or parsed.
    static core::Task<void> LoadEntry(PersistentCache* self) {
        auto bytes = co_await self->GetCache();
        const auto size = static_cast<std::int64_t>(bytes.size());
        if constexpr (kBytes) {
            self->objectToCache = std::move(bytes);
        } else {
            const auto parsed =
                core::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            if (!parsed) throw std::runtime_error("the entry is not JSON");
            // FromJson returns before the assignment, so a value that does not convert leaves the
            // old one in place.
            self->objectToCache = CacheJson<T>::FromJson(*parsed.value);
        }
        // Comes after the value is in place, so an entry that does not parse is not counted as
        // used.
        co_await self->CacheUsed(size, self->canExpire);
    }

    bool canExpire = false;
};

} // namespace cloud
