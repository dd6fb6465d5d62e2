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
    void OnDestroy() override;

private:
    void OnGameStateChanged(const foundation::GameStateSignal&) {}

    std::shared_ptr<core::SignalBus> signalBus_;
    engine::ObjectRef<IAnyLevelHandler> levelHandler_;
    core::Subscriptions handlerEvents_; // the level handler's events, from Initialize until destroyed
};

} // namespace level
