#include "privacy/rating/RatingService.h"

namespace framework::rating {

RatingService::RatingService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag) {}

core::Task<void> RatingService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    if (IsOfflineMode()) {
        LogWarning("Skipping initialization in offline mode");
        co_return;
    }
    co_await InitializeRatingService();
}

core::Task<void> RatingService::InitializeRatingService() {
    Log("Initializing rating service");
    SetIsReady(true);
    co_return;
}

core::Task<void> RatingService::OnConnectionRestored() {
    Log("Connection restored, reloading rating service");
    InitializeRatingService().Forget();
    return core::Tasks::CompletedTask();
}

void RatingService::Dispose() {
    BaseService::Dispose();
    Log("Rating service disposed");
}

void RatingService::ForceShow() {
    Log("ForceShow: requesting native review dialog");
}

} // namespace framework::rating
