/*
 * Ties the level canvas to a level handler, whose start event makes the panel appear. The
 * handler's event hooks last from Initialize until destruction, whereas the game-state
 * subscription is made anew at each enable.
 */
#include "level/LevelCanvasHandler.h"

#include "foundation/game/GameStateSignal.h"

namespace level {

void LevelCanvasHandler::Construct(std::shared_ptr<core::SignalBus> signalBus) {
    signalBus_ = std::move(signalBus);
}

void LevelCanvasHandler::Initialize(IAnyLevelHandler* levelHandler) {
    handlerEvents_.Reset(); // a new handler: the previous one is heard no more
    levelHandler_ = levelHandler;
    auto* h = levelHandler_.Get();
    // A null handler leaves the canvas detached, as the old hooks are already gone.
    if (!h) return;
    handlerEvents_ += h->OnLevelStart.Add([this](int, IAnyLevelHandler*) { Appear(); });
    handlerEvents_ += h->OnLevelComplete.Add([](int, IAnyLevelHandler*, bool) {});
    handlerEvents_ += h->OnLevelSkip.Add([](int, IAnyLevelHandler*) {});
}

void LevelCanvasHandler::OnEnable() {
    ui::BasePanel::OnEnable();
    // Without a bus, or with the signal undeclared on it, the subscription is skipped.
    if (signalBus_ && signalBus_->IsDeclared<foundation::GameStateSignal>())
        KeepWhileEnabled(signalBus_->Subscribe<foundation::GameStateSignal>(
            this, &LevelCanvasHandler::OnGameStateChanged));
}

void LevelCanvasHandler::OnDestroy() {
    ui::BasePanel::OnDestroy();
    handlerEvents_.Reset();
}

} // namespace level
