#pragma once
// The state of the game in the current game scene, announced on the signal bus at every set. When
// the game scene's container starts it decides what the player sees first: the home menu, or, for a
// new player, the first level at once.
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/game/GamePorts.h"
#include "foundation/game/GameState.h"

namespace foundation {

class GameService : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.GameService.";

    void Construct(std::shared_ptr<core::SignalBus> signalBus,
                   std::shared_ptr<IGamePlayer> userController,
                   core::Optional<IGameMenus> menuService, core::Optional<IGameLevels> levelService,
                   core::Optional<IGamePopups> popupService, core::Optional<IGameConfig> config);

    GameState CurrentGameState() const { return currentGameState_; }
    // Fires GameStateSignal every time, also when the state does not change.
    void SetCurrentGameState(GameState state);

    bool IsGamePlaying() const { return currentGameState_ == GameState::Playing; }
    bool IsGamePaused() const { return currentGameState_ == GameState::Paused; }
    bool IsGameWon() const { return currentGameState_ == GameState::Won; }
    bool IsGameFailed() const { return currentGameState_ == GameState::Failed; }
    bool IsGameSkipped() const { return currentGameState_ == GameState::Skipped; }

    // The player is no longer new; the game is playing.
    void StartGame();
    void PauseGame() { SetCurrentGameState(GameState::Paused); }
    void ResumeGame() { SetCurrentGameState(GameState::Playing); }
    void WinGame() { SetCurrentGameState(GameState::Won); }
    void FailGame() { SetCurrentGameState(GameState::Failed); }
    void SkipGame() { SetCurrentGameState(GameState::Skipped); }

    // Starts InitGame without waiting for it.
    void Initialize() override;
    void Dispose() override;
    const core::Task<void>& InitTask() const { return init_; }

private:
    core::Task<void> InitGame();

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<IGamePlayer> userController_;
    std::shared_ptr<IGameMenus> menus_;
    std::shared_ptr<IGameLevels> levels_;
    std::shared_ptr<IGamePopups> popups_;
    std::shared_ptr<IGameConfig> config_;
    GameState currentGameState_ = GameState::Ready;
    core::Task<void> init_;
};

} // namespace foundation
