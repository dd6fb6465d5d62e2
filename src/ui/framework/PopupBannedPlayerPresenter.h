#pragma once
// Shows the ban in the framework's BannedPlayerPopup.
#include "engine/scene/ObjectRef.h"
#include "framework/session/IBannedPlayerPresenter.h"
#include "ui/framework/KorvelPopupHandler.h"

namespace framework {

class PopupBannedPlayerPresenter final : public IBannedPlayerPresenter {
public:
    explicit PopupBannedPlayerPresenter(KorvelPopupHandler* handler) : handler_(handler) {}

    // False when the handler is gone or has no BannedPlayerPopup template.
    bool ShowBan(const std::string& reason, Sondel::DateTimeOffset until) override;

private:
    engine::ObjectRef<KorvelPopupHandler> handler_;
};

} // namespace framework
