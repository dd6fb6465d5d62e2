#pragma once
// The framework popups drawn in code: an overlay canvas above every other canvas holding the popup
// handler, and the confirmation-popup layout shared by the popups built on it.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/framework/ConfirmationPopup.h"

namespace core {
class SignalBus;
}

namespace framework {

class KorvelPopupHandler;

inline constexpr int KorvelPopupCanvasSortingOrder = 30000;

// Gives the root a full-screen rectangle, a dim background and a centred panel with a title, a
// description and confirm, reject and close buttons, and points the popup at them.
void BuildConfirmationPopupLayout(ConfirmationPopup& popup);
void MakePopupRoot(engine::GameObject& root);

template <typename T> engine::TemplateBuilder ConfirmationPopupTemplate() {
    return [](engine::GameObject& root) {
        MakePopupRoot(root);
        BuildConfirmationPopupLayout(root.AddComponent<T>());
    };
}

// Creates the overlay canvas with its handler, which knows the ConfirmationPopup and
// BannedPlayerPopup templates. The popups' close signal goes to `signalBus` when given.
KorvelPopupHandler& BuildKorvelPopupCanvas(std::shared_ptr<core::SignalBus> signalBus = nullptr);

} // namespace framework
