#pragma once
// The first-level tutorial popup that a new player sees when the game goes straight into play. Its
// content comes with the tutorials; the type is what the game state service shows.
#include "ui/popups/BasePopup.h"

namespace screens {

class TutorialPopup : public ui::BasePopup {};

} // namespace screens
