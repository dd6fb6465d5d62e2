#include "level/LevelCanvasHandler.h"

#include "foundation/game/GameStateSignal.h"

namespace level {

void LevelCanvasHandler::Construct(std::shared_ptr<core::SignalBus> signalBus) {
    signalBus_ = std::move(signalBus);
}

void LevelCanvasHandler::Initialize(IAnyLevelHandler* levelHandler) {
    UnsubscribeHandler();
    levelHandler_ = levelHandler;
    auto* h = levelHandler_.Get();
    if (!h) return;
    start_ = h->OnLevelStart.Add([this](int, IAnyLevelHandler*) { Appear(); });
    complete_ = h->OnLevelComplete.Add([](int, IAnyLevelHandler*, bool) {});
    skip_ = h->OnLevelSkip.Add([](int, IAnyLevelHandler*) {});
}

void LevelCanvasHandler::OnEnable() {
    ui::BasePanel::OnEnable();
    if (signalBus_ && !subscribed_ && signalBus_->IsDeclared<foundation::GameStateSignal>()) {
        signalBus_->Subscribe<foundation::GameStateSignal>(this, &LevelCanvasHandler::OnGameStateChanged);
        subscribed_ = true;
    }
}

void LevelCanvasHandler::OnDisable() {
    if (signalBus_ && subscribed_) {
        signalBus_->TryUnsubscribe<foundation::GameStateSignal>(this,
                                                                &LevelCanvasHandler::OnGameStateChanged);
        subscribed_ = false;
    }
    ui::BasePanel::OnDisable();
}

void LevelCanvasHandler::OnDestroy() {
    ui::BasePanel::OnDestroy();
    UnsubscribeHandler();
}

void LevelCanvasHandler::UnsubscribeHandler() {
    if (auto* h = levelHandler_.Get()) {
        h->OnLevelStart.Remove(start_);
        h->OnLevelComplete.Remove(complete_);
        h->OnLevelSkip.Remove(skip_);
    }
    levelHandler_.Reset();
}

} // namespace level
