#pragma once
// A framework popup with a row of buttons its caller adds: each added button shows its text, runs its
// action and leaves the popup open; the close button closes it. Buttons appear in the order added.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/KorvelPopup.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace framework {

class MultiButtonPopup : public KorvelPopup {
public:
    static constexpr const char* Tag = "MultiButtonPopup";

    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Transform* buttonsContainer = nullptr;
    engine::TemplateBuilder buttonPrefab; // a button, its label the first text among its children
    engine::Button* closeButton = nullptr;

    void Initialize(std::string title, std::string description);
    // The new button, or null (and an error in the log) when the template or the container is missing.
    engine::Button* AddButton(const std::string& buttonText, std::function<void()> onClickAction = {});
    std::vector<engine::Button*> AddedButtons() const;

protected:
    void Init() override;

private:
    ButtonBinding closeBinding_;
    std::vector<std::unique_ptr<ButtonBinding>> addedBindings_;
    std::vector<engine::ObjectRef<engine::Button>> addedButtons_;
};

} // namespace framework
