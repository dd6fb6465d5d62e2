#include "ui/framework/ConfirmationPopup.h"

#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"

namespace framework {

void ConfirmationPopup::Initialize(std::function<void()> confirmButtonAction,
                                   std::function<void()> rejectButtonAction, std::optional<std::string> title,
                                   std::optional<std::string> description) {
    confirmAction_ = std::move(confirmButtonAction);
    rejectAction_ = std::move(rejectButtonAction);
    if (title && titleText) {
        titleText->setRichText(false);
        titleText->setText(std::move(*title));
    }
    if (description && descriptionText) {
        descriptionText->setRichText(false);
        descriptionText->setText(std::move(*description));
    }
    // Initialising again replaces the handlers instead of stacking them.
    Bind(confirmBinding_, confirmButton, [this] { OnConfirmButtonClicked(); });
    Bind(rejectBinding_, rejectButton, [this] { OnRejectButtonClicked(); });
    Bind(closeBinding_, closeButton, [this] { Close(); });
}

void ConfirmationPopup::OnConfirmButtonClicked() {
    if (confirmAction_) confirmAction_();
    Close();
}

void ConfirmationPopup::OnRejectButtonClicked() {
    if (rejectAction_) rejectAction_();
    Close();
}

void ConfirmationPopup::OnDestroy() {
    Unbind(confirmBinding_);
    Unbind(rejectBinding_);
    Unbind(closeBinding_);
    KorvelPopup::OnDestroy();
}

void ConfirmationPopup::Bind(Binding& binding, engine::Button* button, std::function<void()> handler) {
    Unbind(binding);
    if (!button) return;
    binding.button = button;
    binding.handle = button->onClick.Add(std::move(handler));
}

void ConfirmationPopup::Unbind(Binding& binding) {
    // The button may already be gone when the whole popup is destroyed.
    if (auto* button = binding.button.Get()) button->onClick.Remove(binding.handle);
    binding = {};
}

} // namespace framework
