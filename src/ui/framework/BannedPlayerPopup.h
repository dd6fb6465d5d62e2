#pragma once
// Tells a banned player why and until when. It has no buttons: it stays on screen.
#include <string>

#include "framework/sondel/DateTimeOffset.h"
#include "ui/framework/ConfirmationPopup.h"

namespace framework {

class BannedPlayerPopup : public ConfirmationPopup {
public:
    std::string banReason;
    // The SDK's "no end known" value, which the ban text reads as a permanent ban.
    Sondel::DateTimeOffset bannedUntil = Sondel::DateTimeOffsetMinValue;

    void SetBanInfo(std::string reason, Sondel::DateTimeOffset until);

protected:
    void Init() override;
};

} // namespace framework
