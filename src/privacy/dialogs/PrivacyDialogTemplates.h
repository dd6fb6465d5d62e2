#pragma once
// The templates of the game's two privacy dialogs (their layout, texts and age range): each builds a
// screen-space canvas above the loading screen and the framework popups, which stays across scene
// changes, with its view component wired to its widgets.
#include "engine/scene/GameObject.h"

namespace framework::privacy {

inline constexpr int PrivacyDialogSortingOrder = 30500;

// "AgeCheckDialog/Panel/...": Title, Message, Age, AgeSlider, Continue, Privacy.
void BuildAgeCheckDialog(engine::GameObject& root);
// "GdprDialog/Panel/...": Title, Message, Accept, Options, PrivacyNotice.
void BuildGdprDialog(engine::GameObject& root);

} // namespace framework::privacy
