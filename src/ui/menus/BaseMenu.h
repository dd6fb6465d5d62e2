#pragma once
// A full-screen panel of the game scene (home, won, failed, gameplay, pause), shown and hidden by type
// through MenuService.
#include "ui/panels/BasePanel.h"

namespace ui {

class IMenu : public virtual IPanel {};

class BaseMenu : public BasePanel, public IMenu {};

// The gameplay overlay and the pause screen: menus with nothing of their own.
class GamePlayMenu : public BaseMenu {};
class PauseMenu : public BaseMenu {};

} // namespace ui
