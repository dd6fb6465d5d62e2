#pragma once
// A framework popup asking the player to confirm: a title, a description and optional confirm, reject
// and close buttons. Confirm and reject run their action (when set) and close the popup; close only
// closes it. Both texts are shown with rich text off, as they may come from the server.
#include <functional>
#include <optional>
#include <string>

#include "ui/framework/ButtonBinding.h"
#include "ui/framework/KorvelPopup.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace framework {

class ConfirmationPopup : public KorvelPopup {
public:
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Button* confirmButton = nullptr; // each button is optional
    engine::Button* rejectButton = nullptr;
    engine::Button* closeButton = nullptr;
    std::function<void()> ConfirmButtonAction;
    std::function<void()> RejectButtonAction;

    // A missing title or description keeps the template's text. Initialising again replaces the
    // button handlers instead of stacking them.
    void Initialize(std::function<void()> confirmButtonAction, std::function<void()> rejectButtonAction,
                    std::optional<std::string> title = std::nullopt,
                    std::optional<std::string> description = std::nullopt);

    virtual void OnConfirmButtonClicked();
    virtual void OnRejectButtonClicked();

protected:
    void Init() override {}

private:
    ButtonBinding confirmBinding_;
    ButtonBinding rejectBinding_;
    ButtonBinding closeBinding_;
};

} // namespace framework
