#pragma once
// The home screen's menu. Until the paged home screen is built it shows the game's title only.
#include "ui/menus/BaseMenu.h"

namespace engine {
class Transform;
}

namespace screens {

class HomeMenu : public ui::BaseMenu {};

// An invisible home menu stretched over `parent` (a canvas).
HomeMenu& MakeHomeMenu(engine::Transform& parent);

} // namespace screens
