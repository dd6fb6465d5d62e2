#pragma once
// The backend clock. The local game's backend stand-in offers no signed time to the game, so the time
// is the device's clock (UTC, whole seconds), which is also the fallback of a real backend.
#include "cloud/ITimeController.h"

namespace cloud {

class SondelTimeController final : public ITimeController {
public:
    core::Task<std::shared_ptr<foundation::ServerTime>>
    GetServerTime(core::CancellationToken cancellation = {}) override;
};

} // namespace cloud
