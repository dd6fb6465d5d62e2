#pragma once
// The consent tool's own dialog in the window: the onboarding dialog asks for a choice ("Accept all"
// or "Reject all"); the options dialog may also be closed without a change.
#include "services/tcf/TcfNativeLibrary.h"

namespace services::tcf {

class TcfConsentDialog final : public ITcfDialogHost {
public:
    static constexpr const char* kName = "TcfConsentDialog";

    void Show(bool isOptionsDialog, bool child, std::function<void(std::optional<bool>)> answer) override;
};

} // namespace services::tcf
