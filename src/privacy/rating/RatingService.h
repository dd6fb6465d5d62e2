#pragma once
// The framework's store-review prompt, an add-on loading step. This build has no app store to ask
// for a review, so the prompt is never due. No offline support; the start-up runs again when the
// connection returns.
#include <memory>
#include <string_view>

#include "core/di/Inject.h"
#include "framework/core/BaseService.h"
#include "privacy/rating/IRatingProvider.h"

namespace framework::rating {

class RatingService final : public BaseService, public IRatingProvider, public IRatingInitializer {
public:
    static constexpr std::string_view TypeName = "RatingService";
    static constexpr const char* Tag = "KorvelGames.Framework.RatingService";

    using Inject = core::Deps<IDebugAdapter>;
    explicit RatingService(std::shared_ptr<IDebugAdapter> debugAdapter);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IRatingProvider
    bool OnReadyToShowRating(std::int32_t) override { return false; }
    void ForceShow() override;

private:
    core::Task<void> InitializeRatingService();
};

} // namespace framework::rating
