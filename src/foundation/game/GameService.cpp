/*
 * Decides what the player sees when the game scene opens. Initialize starts the InitGame
 * coroutine, which announces Ready, waits for the end of the frame and then goes to the tutorial,
 * the home menu or direct play. Construct must run first, because InitGame uses the player without
 * a null check, while the menus, levels, popups and configuration may be absent.
 */
#include "foundation/game/GameService.h"

#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "foundation/game/GameStateSignal.h"

namespace foundation {

void GameService::Construct(std::shared_ptr<core::SignalBus> signalBus,
                            std::shared_ptr<IGamePlayer> userController,
                            core::Optional<IGameMenus> menuService, core::Optional<IGameLevels> levelService,
                            core::Optional<IGamePopups> popupService, core::Optional<IGameConfig> config) {
    signalBus_ = std::move(signalBus);
    userController_ = std::move(userController);
    menus_ = menuService.Ptr();
    levels_ = levelService.Ptr();
    popups_ = popupService.Ptr();
    config_ = config.Ptr();
}

void GameService::SetCurrentGameState(GameState state) {
    currentGameState_ = state;
    if (signalBus_) signalBus_->Fire(GameStateSignal(state));
}

void GameService::StartGame() {
    userController_->SetIsNewUser(false);
    SetCurrentGameState(GameState::Playing);
}

void GameService::Initialize() {
    init_ = InitGame();
}

// Drops the four scene ports but keeps the player and the signal bus. InitGame therefore tests a
// port again after a wait before using it.
void GameService::Dispose() {
    EndLifetime();
    // The level service reaches back to this service through its own port: let go of the ring.
    menus_.reset();
    levels_.reset();
    popups_.reset();
    config_.reset();
}

core::Task<void> GameService::InitGame() {
    SetCurrentGameState(GameState::Ready);
    co_await core::Tasks::WaitForEndOfFrame(LifetimeToken());

    const bool isNewUser = userController_->IsNewUser();
    const auto levelType = levels_ ? levels_->CurrentLevelType() : std::nullopt;
    // No current level leaves levelType empty, and this branch is then skipped.
    if (levelType && *levelType == level::LevelType::Tutorial && isNewUser) {
        co_await levels_->LoadCurrentLevel();
        StartGame();
        if (menus_) menus_->HideHomeMenu(std::nullopt);
        co_return;
    }

    const bool directGameplay = config_ && config_->IsDirectGameplay();
    const int levelIndex = userController_->CurrentLevelIndex();
    // Direct play needs all three conditions: with the option on, a new player at index 0 passes
    // on, while one at index 3 gets the home menu. A missing configuration counts as the option
    // being off.
    if (!directGameplay || !isNewUser || levelIndex > 0) {
        if (menus_) menus_->ShowHomeMenu();
        co_return;
    }

    // Direct gameplay for a brand-new player at the first level; the level's own start sets the state.
    userController_->SetIsNewUser(false);
    if (menus_) menus_->HideHomeMenu(0.0f);
    if (levels_) co_await levels_->LoadCurrentLevel();
    if (popups_) popups_->ShowTutorialPopup();
}

} // namespace foundation
