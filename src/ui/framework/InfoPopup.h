#pragma once
// A framework popup that tells the player something: a title, a description, one button that runs its
// action (when set) and closes the popup, and an optional close button.
#include <functional>
#include <string>

#include "ui/framework/ButtonBinding.h"
#include "ui/framework/KorvelPopup.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace framework {

class InfoPopup : public KorvelPopup {
public:
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Button* button = nullptr;
    engine::Button* closeButton = nullptr;
    std::function<void()> ButtonAction;

    void Initialize(std::string title, std::string description, std::function<void()> buttonAction = {});
    virtual void OnButtonClicked();

protected:
    void Init() override {}

private:
    ButtonBinding buttonBinding_;
    ButtonBinding closeBinding_;
};

// Told after a sign-in, link or sign-out step (its texts come with it).
class AuthenticationStatusPopup : public InfoPopup {};
// Told when the connection to the backend was lost.
class ConnectionLostPopup : public InfoPopup {};

} // namespace framework
