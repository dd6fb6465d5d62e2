#include "ui/framework/PopupBannedPlayerPresenter.h"

#include "ui/framework/BannedPlayerPopup.h"

namespace framework {

bool PopupBannedPlayerPresenter::ShowBan(const std::string& reason, Sondel::DateTimeOffset until) {
    KorvelPopupHandler* handler = handler_.Get();
    if (!handler) return false;
    auto* popup = handler->Show<BannedPlayerPopup>();
    if (!popup) return false;
    // The popup builds its text when it first starts, after these are set.
    popup->SetBanInfo(reason, until);
    return true;
}

} // namespace framework
