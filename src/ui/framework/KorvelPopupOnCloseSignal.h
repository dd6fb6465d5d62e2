#pragma once
// Raised on the signal bus when a framework popup closes.

namespace framework {

class KorvelPopup;

struct KorvelPopupOnCloseSignal {
    KorvelPopup* popup = nullptr;
};

} // namespace framework
