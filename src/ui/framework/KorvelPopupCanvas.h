#pragma once
// The framework popups drawn in code: the framework canvas above every other canvas, holding the popup
// handler with the templates of every framework popup, and the layouts those templates share.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace framework {

class ConfirmationPopup;
class InfoPopup;
class MultiButtonPopup;
class KorvelPopup;
class KorvelPopupHandler;

inline constexpr int KorvelPopupCanvasSortingOrder = 30000;

// A full-screen root for a popup template.
void MakePopupRoot(engine::GameObject& root);
// The dimmed full-screen background (it catches touches) and the centred content panel of `size`;
// points the popup at both and returns the panel.
engine::RectTransform& BuildPopupFrame(KorvelPopup& popup, engine::Vector2 size);
// Title, description and confirm, reject and close buttons.
void BuildConfirmationPopupLayout(ConfirmationPopup& popup);
// Title, description, one button and a close button.
void BuildInfoPopupLayout(InfoPopup& popup);
// Title, description, a column for the added buttons with their template, and a close button.
void BuildMultiButtonPopupLayout(MultiButtonPopup& popup);

// The framework canvas (its object named "KorvelPopupCanvas") with the handler, which knows every
// framework popup's template. The handler still needs its Construct (the installer gives it one).
KorvelPopupHandler& BuildKorvelPopupCanvas();

} // namespace framework
