#pragma once
// The popups that only cover the screen for a moment: the loading cover while a purchase, a restore
// or a store request runs, the transition cover while a level loads, and the clear touch blocker the
// conditional popup sequence keeps under its popups. Their templates give them their look.
#include "ui/popups/BasePopup.h"

namespace ui {

class LoadingPopup : public BasePopup {};
class TransitionPopup : public BasePopup {};
class RaycastBlockerPopup : public BasePopup {};

} // namespace ui
