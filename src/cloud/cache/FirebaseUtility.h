#pragma once
// Cache-first reads of server content, and slash-separated paths turned into Cloud Firestore
// references.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "cloud/cache/OperationResult.h"
#include "core/log/Log.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Task.h"
#include "services/firebase/Firestore.h"

namespace cloud {

class FirebaseUtility {
public:
    static constexpr double kServerTimeLimitSeconds = 5.0;

    // Tries the temporary cache entry of `key` (unless `forceToFetch`), then the server with a time limit
    // of 5 seconds of game time, then falls back to an expired entry. Never writes the cache: the caller
    // saves Result when ShouldSaveCache is set. An error reading the entry's file is not caught.
    // `Cache` is the cache service: CreateTempCache<T>(key) gives an entry with an awaitable Read(),
    // IsExpired() and GetObject().
    template <typename T, typename Cache>
    static core::Task<OperationResult<T>> Operate(std::shared_ptr<Cache> cacheService, bool forceToFetch,
                                                  std::string key, std::function<core::Task<T>()> function);

    // "StoreItems/main": the document "main" of the collection "StoreItems". Nothing when the path ends
    // on a collection.
    static std::optional<services::firebase::DocumentReference> GetDocumentReferance(const std::string& path);
    // Nothing when the path ends on a document.
    static std::optional<services::firebase::CollectionReference>
    GetCollectionReferance(const std::string& path);

private:
    template <typename E> static auto& Entry(E& entry) {
        if constexpr (requires { *entry; })
            return *entry;
        else
            return entry;
    }
    static std::string ErrorText(const std::exception_ptr& error);
};

template <typename T, typename Cache>
core::Task<OperationResult<T>> FirebaseUtility::Operate(std::shared_ptr<Cache> cacheService,
                                                        bool forceToFetch, std::string key,
                                                        std::function<core::Task<T>()> function) {
    OperationResult<T> result;
    std::optional<T> freshValue;
    std::optional<T> expiredValue;

    if (!forceToFetch && cacheService) {
        auto cache = cacheService->template CreateTempCache<T>(key);
        auto& entry = Entry(cache);
        const bool read = co_await entry.Read();
        if (read) {
            if (!entry.IsExpired())
                freshValue = entry.GetObject();
            else
                expiredValue = entry.GetObject();
        }
    }

    if (freshValue) {
        core::Log::Info("Data Retrieved from Cache");
        result.Result = std::move(freshValue);
        co_return result;
    }

    auto fetch = [&] {
        if (!function) throw std::invalid_argument("no server read given");
        // A call cut off by the limit goes on; its late value is dropped.
        return core::Tasks::Timeout(function(), kServerTimeLimitSeconds);
    };
    auto fetched = co_await core::Tasks::Settle(fetch);
    if (fetched.Succeeded()) {
        result.ShouldSaveCache = true;
        core::Log::Info("Retrieved Data Key: " + key);
        result.Result = std::move(fetched).Value();
    } else {
        core::Log::Error("Error Fetching Data - Error: " + ErrorText(fetched.Error()));
        result.HasError = true;
        if (expiredValue) {
            core::Log::Info("Latest Cache will be used");
            result.Result = std::move(expiredValue);
        }
    }
    co_return result;
}

} // namespace cloud
