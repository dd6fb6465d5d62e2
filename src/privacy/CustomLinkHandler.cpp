/*
 * Turns a click on a text into the opening of the link under it. Awake must have found the text on
 * the same object; without one, clicks do nothing.
 */
#include "privacy/CustomLinkHandler.h"

#include "engine/app/Application.h"
#include "engine/input/EventData.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"

namespace framework::privacy {

void CustomLinkHandler::Awake() {
    text_ = GetComponent<engine::Text>();
}

void CustomLinkHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    if (!text_) return;
    const auto* canvas = text_->GetComponentInParent<engine::Canvas>();
    // The root canvas supplies the camera for the hit test; without a canvas it is null.
    const auto* root = canvas ? canvas->rootCanvas() : nullptr;
    const auto link = text_->FindLinkAtScreenPoint(eventData.position, root ? root->renderCamera() : nullptr);
    if (!link || link->empty()) return;
    engine::Application::OpenURL(*link);
}

} // namespace framework::privacy
