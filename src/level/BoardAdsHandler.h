#pragma once
// May show an interstitial shortly after every answered row, when the configuration allows ads on a
// new line; the ad service decides whether one is actually shown.
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"

namespace framework {
class IKorvelFrameworkGateway;
}
namespace foundation {
class StandardSetupConfigs;
}
namespace level {
class LevelService;
}

namespace board {

struct AnswerUpdateSignal;

class BoardAdsHandler : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    static constexpr const char* kPlacement = "LevelStartInterstitial.NewLine";
    static constexpr double kDelaySeconds = 0.15;

    using Inject = core::Deps<core::SignalBus, core::Optional<level::LevelService>,
                              core::Optional<framework::IKorvelFrameworkGateway>,
                              core::Optional<foundation::StandardSetupConfigs>>;
    // Without a gateway or configuration, the ones the framework wrapper publishes.
    BoardAdsHandler(std::shared_ptr<core::SignalBus> signalBus,
                    std::shared_ptr<level::LevelService> levelService,
                    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway = nullptr,
                    std::shared_ptr<foundation::StandardSetupConfigs> configs = nullptr);
    ~BoardAdsHandler() override;

    void Initialize() override;
    void Dispose() override;

private:
    void OnAnswerUpdate(const AnswerUpdateSignal&);
    core::Task<void> ShowNewLineInterstitial(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                             std::shared_ptr<foundation::StandardSetupConfigs> configs,
                                             core::CancellationToken lifetime);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    core::Subscription answerUpdate_; // from Initialize until Dispose
};

} // namespace board
