#pragma once
// The level screen's canvas: appears when the level starts.
#include <memory>

#include "core/signals/SignalBus.h"
#include "level/ILevelHandler.h"
#include "ui/panels/BasePanel.h"

namespace foundation {
class GameStateSignal;
}

namespace level {

class LevelCanvasHandler : public ui::BasePanel {
public:
    void Construct(std::shared_ptr<core::SignalBus> signalBus);
    // Subscribes to the handler's start (appear), complete and skip.
    void Initialize(IAnyLevelHandler* levelHandler);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(const foundation::GameStateSignal&) {}
    void UnsubscribeHandler();

    std::shared_ptr<core::SignalBus> signalBus_;
    engine::ObjectRef<IAnyLevelHandler> levelHandler_;
    core::EventHandle start_ = 0, complete_ = 0, skip_ = 0;
    bool subscribed_ = false;
};

} // namespace level
