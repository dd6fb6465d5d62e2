/*
 * Fills a popup with texts and with buttons made at run time from a template. Init wires the close
 * button, Initialize sets the two labels, and each AddButton call makes one more button under the
 * container, keeping its click binding and a reference to it in separate lists.
 */
#include "ui/framework/MultiButtonPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/logging/KorvelLog.h"
#include "ui/framework/PopupTexts.h"

namespace framework {

void MultiButtonPopup::Init() {
    if (!closeButton) {
        KorvelLog::LogError(Tag, "MultiButtonPopup: the template has no close button.");
        return;
    }
    closeBinding_.Bind(closeButton, [this] { Close(); });
}

void MultiButtonPopup::Initialize(std::string title, std::string description) {
    SetPlainText(titleText, std::move(title));
    SetPlainText(descriptionText, std::move(description));
}

engine::Button* MultiButtonPopup::AddButton(const std::string& buttonText, std::function<void()> onClickAction) {
    if (!buttonPrefab || !buttonsContainer) {
        KorvelLog::LogError(Tag, "MultiButtonPopup: ButtonPrefab or ButtonsContainer not set.");
        return nullptr;
    }
    // The name takes the count of buttons added so far: the first is Button0, the third Button2. A
    // call that fails adds nothing, so its number is used again.
    auto& object = engine::World::Current().Instantiate(buttonPrefab, buttonsContainer, {},
                                                        "Button" + std::to_string(addedButtons_.size()));
    auto* button = object.GetComponent<engine::Button>();
    if (!button) {
        KorvelLog::LogError(Tag, "MultiButtonPopup: the button template made no button.");
        engine::Object::Destroy(object);
        return nullptr;
    }
    if (auto* label = object.GetComponentInChildren<engine::Text>(true)) SetPlainText(label, buttonText);
    if (onClickAction) {
        // Each binding has its own heap object, so its address stays the same when the vector
        // grows.
        addedBindings_.push_back(std::make_unique<ButtonBinding>());
        addedBindings_.back()->Bind(button, std::move(onClickAction));
    }
    addedButtons_.emplace_back(button);
    return button;
}

std::vector<engine::Button*> MultiButtonPopup::AddedButtons() const {
    std::vector<engine::Button*> buttons;
    // Buttons destroyed since they were added are left out.
    for (const auto& ref : addedButtons_)
        if (auto* button = ref.Get()) buttons.push_back(button);
    return buttons;
}

} // namespace framework
