#pragma once
// The framework popups' bindings: declares KorvelPopupOnCloseSignal on the container's signal bus
// (unless it is declared already) and binds KorvelPopup::Factory to KorvelPopupFactory.
namespace core {
class DiContainer;
}

namespace framework {

class KorvelPopupInstaller {
public:
    static void Install(core::DiContainer& container);
};

} // namespace framework
