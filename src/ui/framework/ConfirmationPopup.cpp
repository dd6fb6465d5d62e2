/*
 * Connects a confirmation popup's texts and buttons to two caller-supplied actions. Confirm and
 * reject clicks go through virtual methods, so a subclass changes a click by overriding them; the
 * close button goes straight to Close and runs neither action.
 */
#include "ui/framework/ConfirmationPopup.h"

#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/PopupTexts.h"

namespace framework {

void ConfirmationPopup::Initialize(std::function<void()> confirmButtonAction,
                                   std::function<void()> rejectButtonAction, std::optional<std::string> title,
                                   std::optional<std::string> description) {
    ConfirmButtonAction = std::move(confirmButtonAction);
    RejectButtonAction = std::move(rejectButtonAction);
    // An absent optional leaves the label alone, while a present but empty string is still written
    // to it.
    if (title) SetPlainText(titleText, std::move(*title));
    if (description) SetPlainText(descriptionText, std::move(*description));
    confirmBinding_.Bind(confirmButton, [this] { OnConfirmButtonClicked(); });
    rejectBinding_.Bind(rejectButton, [this] { OnRejectButtonClicked(); });
    closeBinding_.Bind(closeButton, [this] { Close(); });
}

void ConfirmationPopup::OnConfirmButtonClicked() {
    // Calling an empty std::function throws, hence the test. The action runs before Close, while
    // the popup is still open.
    if (ConfirmButtonAction) ConfirmButtonAction();
    Close();
}

void ConfirmationPopup::OnRejectButtonClicked() {
    if (RejectButtonAction) RejectButtonAction();
    Close();
}

} // namespace framework
