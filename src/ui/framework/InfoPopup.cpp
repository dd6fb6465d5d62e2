/*
 * Fills an info popup's texts and binds its buttons. The main button runs the action and then
 * closes, while the close button skips the action.
 */
#include "ui/framework/InfoPopup.h"

#include "ui/framework/PopupTexts.h"

namespace framework {

void InfoPopup::Initialize(std::string title, std::string description, std::function<void()> buttonAction) {
    ButtonAction = std::move(buttonAction);
    SetPlainText(titleText, std::move(title));
    SetPlainText(descriptionText, std::move(description));
    buttonBinding_.Bind(button, [this] { OnButtonClicked(); });
    closeBinding_.Bind(closeButton, [this] { Close(); });
}

void InfoPopup::OnButtonClicked() {
    // The action is empty by default, and calling an empty std::function throws.
    if (ButtonAction) ButtonAction();
    Close();
}

} // namespace framework
