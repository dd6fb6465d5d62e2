#pragma once
// The first level's tutorial: a "how to play" card over the board (what the three colours mean) and a
// hand tapping the keyboard's letters. A new player sees it when the game goes straight into play; the
// settings popup's tutorial button shows it again. It takes no touch of its own: the first touch
// anywhere (the player's first key) sends it away.
#include "ui/popups/BasePopup.h"
#include "ui/tutorial/HandTutorials.h"

namespace screens {

class TutorialPopup : public ui::BasePopup {};

// The hand of the tutorial: it taps the middle of the keyboard's letter rows, hopping between them.
class KeyboardTapTutorial : public ui::TapHandTutorial {
protected:
    void SetDefaults() override;
};

// Registers "Popups/TutorialPopup" unless the world has it.
void EnsureTutorialPopupTemplate();

} // namespace screens
