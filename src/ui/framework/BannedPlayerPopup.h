#pragma once
// Tells a banned player why and until when. It has no buttons: it stays on screen.
#include <string>

#include "framework/sondel/DateTimeOffset.h"
#include "ui/framework/ConfirmationPopup.h"

namespace framework {

class BannedPlayerPopup : public ConfirmationPopup {
public:
    static constexpr const char* TypeName = "BannedPlayerPopup";

    std::string banReason;
    Sondel::DateTimeOffset bannedUntil = Sondel::DateTimeOffset::min(); // min: no end given

    void SetBanInfo(std::string reason, Sondel::DateTimeOffset until);

protected:
    void Init() override;
};

} // namespace framework
