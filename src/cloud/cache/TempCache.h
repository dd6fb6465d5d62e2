#pragma once
// A temporary cache entry: the value with its own expiry time, in the temporary-cache folder. The file
// holds {"AppVersion", "CacheTime", "objectToCache"}; CacheTime is the saving time plus the expiration.
#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

#include "cloud/cache/CacheInfoBase.h"
#include "cloud/cache/CacheJson.h"
#include "core/errors/ExceptionText.h"

namespace cloud {

template <typename T> struct Cache {
    Cache() = default;
    explicit Cache(T value) : objectToCache(std::move(value)) {}
    std::string AppVersion;
    core::UtcTime CacheTime{};
    T objectToCache{};
};

template <typename T> class TempCache : public CacheInfoBase<T, TempCache<T>> {
    using Base = CacheInfoBase<T, TempCache<T>>;

public:
    using Clock = std::chrono::system_clock;
    using Base::Base;

    std::string SaveLocation() const override { return CacheEnvironment::TempFolder(); }

    TempCache& SetExpiration(Clock::duration span) {
        expiration = span;
        return *this;
    }
    // Strictly later than the stored time.
    bool IsExpired() const { return CacheEnvironment::UtcNow() > experitionTime; }
    core::UtcTime ExpirationTime() const { return experitionTime; }

    core::Task<bool> Save() override { return SaveEntry(this, this->KeepAlive()); }
    core::Task<bool> Read() override { return ReadEntry(this, this->KeepAlive()); }

private:
    static core::Task<bool> SaveEntry(TempCache* self, std::shared_ptr<TempCache> keep) {
        (void)keep;
        // The record's members in order, as one compact object: the text core::WriteJson gives the whole
        // record, with the value written by its own writer.
        std::string text = "{\"AppVersion\":";
        text += core::WriteJson(core::Json(CacheEnvironment::AppVersion()));
        text += ",\"CacheTime\":";
        text += core::WriteJson(core::Json(FormatUtcTime(CacheEnvironment::UtcNow() + self->expiration)));
        text += ",\"objectToCache\":";
        text += CacheJson<T>::ToText(self->objectToCache);
        text += '}';
        CacheBytes bytes(text.begin(), text.end());
        const bool written = co_await self->ProcessData(std::move(bytes));
        co_return written;
    }

    // A file that does not decode or parse is dropped, so the next read fetches the value again.
    static core::Task<bool> ReadEntry(TempCache* self, std::shared_ptr<TempCache> keep) {
        (void)keep;
        const std::string path = self->GetSaveKey();
        if (!IO::HasCacheByPath(path)) co_return false;
        const CacheBytes bytes = co_await self->GetCache();
        std::exception_ptr failure;
        Cache<T> record;
        try {
            record = Parse(bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            core::Log::Error("Cache Read Failed Error: " + core::ExceptionText(failure));
            co_await IO::Delete(path);
            co_return false;
        }
        self->experitionTime = record.CacheTime;
        self->objectToCache = std::move(record.objectToCache);
        core::Log::Info(std::string("Read From Cache IsExpired: ") + (self->IsExpired() ? "True" : "False"));
        co_return true;
    }

    static Cache<T> Parse(const CacheBytes& bytes) {
        const auto parsed =
            core::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!parsed || !parsed.value->is_object())
            throw std::runtime_error("the entry is not a cache record");
        const core::Json& json = *parsed.value;
        Cache<T> record;
        if (auto it = json.find("AppVersion"); it != json.end() && it->is_string()) record.AppVersion = *it;
        const auto time = json.find("CacheTime");
        const auto when = time != json.end() && time->is_string()
                              ? ParseUtcTime(time->template get<std::string>())
                              : std::nullopt;
        if (!when) throw std::runtime_error("the entry has no CacheTime");
        record.CacheTime = *when;
        const auto value = json.find("objectToCache");
        if (value == json.end()) throw std::runtime_error("the entry has no value");
        record.objectToCache = CacheJson<T>::FromJson(*value);
        return record;
    }

    Clock::duration expiration{};
    core::UtcTime experitionTime{};
};

} // namespace cloud
