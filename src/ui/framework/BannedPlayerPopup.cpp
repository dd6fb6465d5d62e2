/*
 * Fills a confirmation popup with the ban text and hides its buttons. The text is composed once,
 * in Init, so SetBanInfo has to be called before that.
 */
#include "ui/framework/BannedPlayerPopup.h"

#include <chrono>

#include "core/time/DeviceClock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "framework/session/BannedPlayerText.h"

namespace framework {

void BannedPlayerPopup::SetBanInfo(std::string reason, Sondel::DateTimeOffset until) {
    banReason = std::move(reason);
    bannedUntil = until;
}

void BannedPlayerPopup::Init() {
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(core::DeviceClock::Current().utcNow());
    Initialize({}, {}, std::string(BannedPlayerTitle), BannedPlayerText(banReason, bannedUntil, now));
    // Hidden after Initialize has set the popup up; a button the template lacks is null and
    // skipped.
    for (engine::Button* button : {confirmButton, rejectButton, closeButton})
        if (button) button->gameObject().SetActive(false);
}

} // namespace framework
