#pragma once
// Opens the link of a text under a tap: the link's identifier is the address, opened in the browser
// (this platform has no in-app browser). A tap outside any link, or on one without an identifier,
// opens nothing.
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace framework::privacy {

class CustomLinkHandler : public engine::Component, public engine::input::IPointerClickHandler {
public:
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Text* text_ = nullptr;
};

} // namespace framework::privacy
