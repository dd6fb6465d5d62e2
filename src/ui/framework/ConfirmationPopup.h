#pragma once
// A popup asking the player to confirm: a title, a description and optional confirm, reject and close
// buttons. Both texts are shown with rich text off, as they may come from the server.
#include <functional>
#include <optional>
#include <string>

#include "core/events/Event.h"
#include "engine/scene/ObjectRef.h"
#include "ui/framework/KorvelPopup.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace framework {

class ConfirmationPopup : public KorvelPopup {
public:
    static constexpr const char* TypeName = "ConfirmationPopup";

    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Button* confirmButton = nullptr; // each button is optional
    engine::Button* rejectButton = nullptr;
    engine::Button* closeButton = nullptr;

    // A missing title or description keeps the text already there. Each button closes the popup after
    // running its action (when set).
    void Initialize(std::function<void()> confirmButtonAction, std::function<void()> rejectButtonAction,
                    std::optional<std::string> title, std::optional<std::string> description);

    void OnConfirmButtonClicked();
    void OnRejectButtonClicked();

private:
    static core::Subscription Bind(engine::Button* button, std::function<void()> handler);

    std::function<void()> confirmAction_;
    std::function<void()> rejectAction_;
    // Clicks of the popup's own buttons; a later Initialize replaces them.
    core::Subscription confirmClick_;
    core::Subscription rejectClick_;
    core::Subscription closeClick_;
};

} // namespace framework
