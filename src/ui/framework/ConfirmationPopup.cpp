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
    confirmClick_ = Bind(confirmButton, [this] { OnConfirmButtonClicked(); });
    rejectClick_ = Bind(rejectButton, [this] { OnRejectButtonClicked(); });
    closeClick_ = Bind(closeButton, [this] { Close(); });
}

void ConfirmationPopup::OnConfirmButtonClicked() {
    if (confirmAction_) confirmAction_();
    Close();
}

void ConfirmationPopup::OnRejectButtonClicked() {
    if (rejectAction_) rejectAction_();
    Close();
}

core::Subscription ConfirmationPopup::Bind(engine::Button* button, std::function<void()> handler) {
    if (!button) return {};
    return button->onClick.Add(std::move(handler));
}

} // namespace framework
