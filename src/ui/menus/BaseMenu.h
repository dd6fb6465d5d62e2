#pragma once
// A full-screen panel of the game scene (home, won, failed, gameplay, pause), shown and hidden by type
// through MenuService.
#include "ui/panels/BasePanel.h"

namespace ui {

class BaseMenu : public BasePanel {};

} // namespace ui
