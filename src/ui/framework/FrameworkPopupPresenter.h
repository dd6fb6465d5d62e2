#pragma once
// Shows the framework's own messages in its popups: a ban in BannedPlayerPopup, a start-up that failed
// for good in a ConfirmationPopup with a retry button.
#include "engine/scene/ObjectRef.h"
#include "facade/loading/ILoadingErrorPresenter.h"
#include "framework/session/IBannedPlayerPresenter.h"
#include "ui/framework/KorvelPopupHandler.h"

namespace framework {

class FrameworkPopupPresenter final : public IBannedPlayerPresenter, public ILoadingErrorPresenter {
public:
    static constexpr const char* LoadingErrorTitle = "Connection problem";
    static constexpr const char* LoadingErrorDescription =
        "The game could not finish loading. Check your connection and try again.";
    static constexpr const char* RetryCaption = "Retry";

    explicit FrameworkPopupPresenter(KorvelPopupHandler* handler) : handler_(handler) {}

    // Each answers false when the handler is gone or has no template of the popup.
    bool ShowBan(const std::string& reason, Sondel::DateTimeOffset until) override;
    bool ShowLoadingError(std::function<void()> retry) override;

private:
    engine::ObjectRef<KorvelPopupHandler> handler_;
};

} // namespace framework
