/*
 * Loads a level set through the cache helper, publishes it in level_ and keeps trying after a
 * failure. FetchLevelData hands a shared pointer to the static coroutine Fetch, which cancels the
 * pending retry for that key, runs InnerLoad and turns its failure into a log line and a scheduled
 * Retry. InnerLoad publishes first, then throws on an error or saves the set to the cache.
 */
#include "cloud/content/LevelController.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "cloud/cache/FirebaseUtility.h"
#include "cloud/content/LevelRepository.h"
#include "cloud/content/LevelSetDocument.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"

namespace cloud {

LevelController::LevelController(std::shared_ptr<CacheService> cacheService,
                                 std::shared_ptr<BackoffCall> backoffCall,
                                 std::shared_ptr<ILevelRepository> levelRepository)
    : level_(std::make_shared<LevelSet>()),
      levelRepository_(levelRepository ? std::move(levelRepository) : std::make_shared<LevelRepository>()),
      cacheService_(std::move(cacheService)), backOffCall_(std::move(backoffCall)) {}

// The coroutine holds this shared pointer, so the controller outlives the load. The controller
// must already be owned by a shared_ptr, or shared_from_this throws.
core::Task<std::shared_ptr<LevelSet>> LevelController::FetchLevelData(std::string key, bool force) {
    return Fetch(shared_from_this(), std::move(key), force);
}

core::Task<std::shared_ptr<LevelSet>> LevelController::Fetch(std::shared_ptr<LevelController> self,
                                                             std::string key, bool force) {
    const std::string name = kCacheKey + key;
    // A retry left from an earlier failure is dropped, as this load takes its place; key "main"
    // gives the name "leveldatamain".
    if (self->backOffCall_) self->backOffCall_->CancelBackoff(name);
    auto load = InnerLoad(self, key, force);
    const auto loaded = co_await core::Tasks::Settle(std::move(load));
    if (loaded.Failed()) {
        core::Log::Error("Level set " + key + " not loaded: " + loaded.ErrorText() +
                         "; retrying in the background");
        if (self->backOffCall_) {
            // Weak, so that a waiting retry does not keep the controller alive; Retry simply ends
            // once it is gone.
            std::weak_ptr<LevelController> weak = self;
            self->backOffCall_->CreateExpBackoff([weak, key, force] { return Retry(weak, key, force); },
                                                 name);
        }
    }
    co_return self->level_.Value();
}

core::Task<void> LevelController::Retry(std::weak_ptr<LevelController> weak, std::string key, bool force) {
    auto self = weak.lock();
    if (!self) co_return;
    co_await InnerLoad(self, std::move(key), force);
}

core::Task<void> LevelController::InnerLoad(std::shared_ptr<LevelController> self, std::string key,
                                            bool force) {
    const std::string cacheKey = kCacheKey + key;
    const auto held = self->level_.Value();
    const bool holdsSet = held && !held->Levels.empty();
    auto repository = self->levelRepository_;
    std::function<core::Task<LevelSet>()> read = [repository, key] {
        return repository->FetchLevelData(key);
    };
    // With a set held, only the server can bring anything newer: the cache is skipped.
    auto result =
        co_await FirebaseUtility::Operate<LevelSet>(self->cacheService_, force || holdsSet, cacheKey, read);
    // The set read replaces the one held (never appended to it), already sorted by Order.
    if (result.Result) self->level_.SetValue(std::make_shared<LevelSet>(std::move(*result.Result)));
    // Checked after publishing, so a set that came with the error flag is still shown, while the
    // throw skips the save and makes Fetch schedule a retry.
    if (result.HasError) throw std::runtime_error("the level set could not be read from the server");
    if (result.ShouldSaveCache && self->cacheService_) {
        auto save = [&] {
            auto entry = self->cacheService_->CreateTempCache<LevelSet>(cacheKey);
            entry->SetObjectToCache(*self->level_.Value()).SetExpiration(kCacheExpiration);
            return entry->Save();
        };
        // A failed save is logged and not thrown, since throwing would make Fetch retry a load
        // that had succeeded.
        const auto saved = co_await core::Tasks::Settle(save);
        if (saved.Failed()) core::Log::Error("Cache Save Error " + saved.ErrorText());
    }
}

} // namespace cloud
