#pragma once
// The level set of "levels/<key>", read cache-first (a 3-hour temporary entry) and published through
// Level. A failed load retries in the background under "leveldata<key>"; each load that reaches the
// server replaces the held set, publishes it and caches it.
#include <memory>
#include <string>

#include "cloud/BackoffCall.h"
#include "cloud/cache/CacheService.h"
#include "cloud/content/ILevelController.h"
#include "cloud/content/ILevelRepository.h"
#include "core/di/Inject.h"

namespace cloud {

class LevelController final : public ILevelController, public std::enable_shared_from_this<LevelController> {
public:
    static constexpr const char* kCacheKey = "leveldata";
    static constexpr auto kCacheExpiration = std::chrono::hours(3);

    using Inject = core::Deps<CacheService, BackoffCall>;
    LevelController(std::shared_ptr<CacheService> cacheService, std::shared_ptr<BackoffCall> backoffCall,
                    std::shared_ptr<ILevelRepository> levelRepository = nullptr);

    core::ReactiveProperty<std::shared_ptr<LevelSet>>& Level() override { return level_; }
    core::Task<std::shared_ptr<LevelSet>> FetchLevelData(std::string key, bool force) override;

private:
    static core::Task<std::shared_ptr<LevelSet>> Fetch(std::shared_ptr<LevelController> self, std::string key,
                                                       bool force);
    static core::Task<void> InnerLoad(std::shared_ptr<LevelController> self, std::string key, bool force);
    static core::Task<void> Retry(std::weak_ptr<LevelController> weak, std::string key, bool force);

    core::ReactiveProperty<std::shared_ptr<LevelSet>> level_;
    std::shared_ptr<ILevelRepository> levelRepository_;
    std::shared_ptr<CacheService> cacheService_;
    std::shared_ptr<BackoffCall> backOffCall_;
};

} // namespace cloud
