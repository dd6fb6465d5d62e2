#pragma once
// The level's booster panel (hint, hammer, arrow, target, skip along the top of the screen) and the
// objects their animations play on. The panel shows from the fourth level on: the first three teach
// the plain game.
#include <vector>

#include "boosters/BoosterBase.h"
#include "core/di/DiContainer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace boosters {

inline constexpr int kBoosterPanelFirstLevelIndex = 3;

class BoosterPanelHandler : public engine::Component {
public:
    std::vector<engine::ObjectRef<BoosterButtonBase>> _boosters;
    void Construct(std::shared_ptr<core::SignalBus> signalBus) { _signalBus = std::move(signalBus); }

private:
    std::shared_ptr<core::SignalBus> _signalBus;
};

// Builds the panel and the animations under the level canvas, from the level scene's container (which
// holds the wallet, the hint delivery and the board). Returns the panel, active from the fourth level.
BoosterPanelHandler& BuildBoosterPanel(engine::Transform& levelCanvas, core::DiContainer& container);

} // namespace boosters
