#include "ui/framework/FrameworkPopupPresenter.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/BannedPlayerPopup.h"

namespace framework {

bool FrameworkPopupPresenter::ShowBan(const std::string& reason, Sondel::DateTimeOffset until) {
    KorvelPopupHandler* handler = handler_.Get();
    if (!handler) return false;
    auto* popup = handler->Show<BannedPlayerPopup>();
    if (!popup) return false;
    // The popup builds its text when it first starts, after these are set.
    popup->SetBanInfo(reason, until);
    return true;
}

bool FrameworkPopupPresenter::ShowLoadingError(std::function<void()> retry) {
    KorvelPopupHandler* handler = handler_.Get();
    if (!handler) return false;
    auto* popup = handler->Show<ConfirmationPopup>();
    if (!popup) return false;
    popup->Initialize(std::move(retry), nullptr, std::string(LoadingErrorTitle),
                      std::string(LoadingErrorDescription));
    // Only the retry button: without a started framework there is nothing to go back to.
    if (popup->rejectButton) popup->rejectButton->gameObject().SetActive(false);
    if (popup->closeButton) popup->closeButton->gameObject().SetActive(false);
    if (popup->confirmButton)
        if (auto* label = popup->confirmButton->GetComponentInChildren<engine::Text>(true))
            label->setText(RetryCaption);
    return true;
}

} // namespace framework
