#pragma once
// The home screen's statistics card: the win-rate gauge with its figure, the games played, the most
// frequent guess step and a small guess chart beside them.
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace screens {

class HomePanelStats;

// A card named "HomePanelStats" at `position` of `parent`.
HomePanelStats& MakeHomePanelStats(engine::Transform& parent, engine::Vector2 position);

} // namespace screens
