#pragma once
// Reports every answered row as "guess_made", with the player's booster holdings and uses when there is
// a player record, and keeps those two as user properties.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/json/Json.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "level/TileDefinition.h"

namespace framework {
class IKorvelFrameworkGateway;
}
namespace level {
class LevelService;
class ILevelPlayer;
} // namespace level

namespace board {

struct AnswerUpdateSignal;

class BoardAnalytics : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    static constexpr const char* kEventName = "guess_made";

    using Inject =
        core::Deps<core::SignalBus, core::Optional<level::LevelService>, core::Optional<level::ILevelPlayer>,
                   core::Optional<framework::IKorvelFrameworkGateway>>;
    BoardAnalytics(std::shared_ptr<core::SignalBus> signalBus,
                   std::shared_ptr<level::LevelService> levelService,
                   std::shared_ptr<level::ILevelPlayer> userController,
                   std::shared_ptr<framework::IKorvelFrameworkGateway> gateway = nullptr);
    ~BoardAnalytics() override;

    void Initialize() override;
    void Dispose() override;

    // The event's parameters for one answer, in their reporting order.
    core::Json GuessParameters(const std::vector<level::TileDefinition>& definitions,
                               std::int32_t currentRow) const;

private:
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    core::Task<void> ReportGuess(std::vector<level::TileDefinition> definitions, std::int32_t currentRow,
                                 core::CancellationToken lifetime);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<level::ILevelPlayer> userController_;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    core::Subscription answerUpdate_; // from Initialize until Dispose
};

} // namespace board
