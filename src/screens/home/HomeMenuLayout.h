#pragma once
// The home screen's layout: the menu over `parent` (a canvas) with its pager of five pages, the main
// page's buttons and counters, and the tab bar. Built inactive; the menu service shows it.
#include <string>

namespace engine {
class Transform;
}

namespace screens {

class HomeMenu;
class PlayButtonHandler;

HomeMenu& MakeHomeMenu(engine::Transform& parent);

// The play button of a menu made by MakeHomeMenu.
PlayButtonHandler* FindPlayButton(HomeMenu& menu);

// Paths below the menu, for the screens that reach into it.
inline constexpr const char* kHomePagesPath = "HomePanel/Content";
inline constexpr const char* kStorePageContentPath = "HomePanel/Content/StorePage/Content";

} // namespace screens
