#pragma once
// The ad service of this build, behind the parent SDK's ad mediation. Without an ad network its
// mediation start-up only marks the SDK side initialized.
#include <string_view>

#include "ads/AdService.h"
#include "core/di/Inject.h"

namespace framework::ads {

class SondelAdsSdkHandler final : public AdService {
public:
    static constexpr std::string_view TypeName = "SondelAdsSdkHandler";

    using Inject = core::Deps<IDebugAdapter>;
    explicit SondelAdsSdkHandler(std::shared_ptr<IDebugAdapter> debugAdapter);
    ~SondelAdsSdkHandler() override;

    const char* TAG() const override { return TypeName.data(); }

    core::Task<void> LoadInitAsync() override;
    void Dispose() override;

    bool ShouldShowConsent() override { return false; }
    void SetConsent(bool) override {}
    core::Task<void> GameReadyToStart() override { return core::Tasks::CompletedTask(); }

private:
    void OnInitialized();
    void SubscribePremium();

    core::Subscription premiumEnabled_; // until Dispose; a restart's LoadInit subscribes again
};

} // namespace framework::ads
