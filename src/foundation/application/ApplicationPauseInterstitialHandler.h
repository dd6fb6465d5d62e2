#pragma once
// Start-up and shut-down place for an interstitial on application pause; it does nothing yet.
#include "core/IDisposable.h"
#include "core/di/Lifecycle.h"

namespace foundation {

class ApplicationPauseInterstitialHandler : public core::IInitializable, public core::IDisposable {
public:
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace foundation
