#pragma once
// The home screen's menu. Until the paged home screen is built it shows the game's title and the play
// button that starts the current level.
#include "ui/menus/BaseMenu.h"

namespace engine {
class Transform;
}

namespace screens {

class PlayButtonHandler;

class HomeMenu : public ui::BaseMenu {};

// An invisible home menu stretched over `parent` (a canvas), with its play button.
HomeMenu& MakeHomeMenu(engine::Transform& parent);

// The play button of a menu made by MakeHomeMenu.
PlayButtonHandler* FindPlayButton(HomeMenu& menu);

} // namespace screens
