#pragma once
// After a won level (not a daily one) the store-review prompt is asked with the number of the level
// the player just completed, as the level-end screen will once it exists; the prompt decides whether
// that level is one of its thresholds.
#include <memory>
#include <optional>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/game/GameStateSignal.h"
#include "level/LevelService.h"
#include "level/LevelSignals.h"

namespace app {

class LevelRatingPrompt final : public core::IInitializable, public core::IDisposable {
public:
    using Inject = core::Deps<core::SignalBus, level::LevelService, core::Optional<framework::IKorvelFrameworkGateway>>;
    LevelRatingPrompt(std::shared_ptr<core::SignalBus> bus, std::shared_ptr<level::LevelService> levels,
                      std::shared_ptr<framework::IKorvelFrameworkGateway> gateway)
        : bus_(std::move(bus)), levels_(std::move(levels)), gateway_(std::move(gateway)) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnLevelCompleted(const level::LevelCompletedSignal& signal);
    void OnGameStateChanged(const foundation::GameStateSignal& signal);

    std::shared_ptr<core::SignalBus> bus_;
    std::shared_ptr<level::LevelService> levels_;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::optional<std::int32_t> completedLevel_;
    core::Subscriptions subscriptions_;
};

} // namespace app
