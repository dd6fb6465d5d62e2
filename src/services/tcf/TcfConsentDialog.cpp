/*
 * Builds the consent prompt as a choice dialog and turns the pressed button's index back into a
 * consent answer. The onboarding form has two buttons; the options form adds a third that leaves
 * the choice as it was. Child mode changes only the message text here.
 */
#include "services/tcf/TcfConsentDialog.h"

#include "services/dialogs/ChoiceDialog.h"

namespace services::tcf {

void TcfConsentDialog::Show(bool isOptionsDialog, bool child, std::function<void(std::optional<bool>)> answer) {
    std::vector<dialogs::DialogButton> buttons{
        {"AcceptAll", "Accept all", engine::Color::FromBytes(0x18, 0x80, 0x38)},
        {"RejectAll", "Reject all", engine::Color::FromBytes(0x5F, 0x63, 0x68)},
    };
    if (isOptionsDialog) buttons.push_back({"Close", "Close", engine::Color::FromBytes(0x7F, 0x8C, 0x8D)});
    const std::string message =
        child ? "We and our partners use cookies and similar data to run the game and measure it. As a younger "
                "player you are never shown personalised ads."
              : "We and our partners store and read data on your device to run the game, measure it and show "
                "personalised ads and content. You can change your choice at any time in the settings.";
    dialogs::ChoiceDialog::Open(kName, isOptionsDialog ? "Your privacy choices" : "We value your privacy", message,
                                buttons, [answer = std::move(answer)](int index) {
                                    // The indexes follow the order of `buttons`, so reordering
                                    // them would swap the answers; 2, the Close button, ends up as
                                    // no change.
                                    if (index == 0) return answer(true);
                                    if (index == 1) return answer(false);
                                    answer(std::nullopt);
                                });
}

} // namespace services::tcf
