#pragma once
// The backend clock from the parent SDK's session. Until the session is ready (at most 5 seconds of
// game time) there is no signed time, and the device's UTC clock answers instead.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "cloud/ITimeController.h"
#include "core/di/Inject.h"
#include "framework/session/ISessionProvider.h"

namespace cloud {

class SondelTimeController final : public ITimeController {
public:
    // Whole seconds since 1970-01-01 UTC.
    using SessionClock = std::function<std::int64_t()>;
    using DeviceClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr double kSessionWaitSeconds = 5.0;

    using Inject = core::Deps<core::Optional<framework::ISessionProvider>>;
    explicit SondelTimeController(std::shared_ptr<framework::ISessionProvider> sessionProvider);
    // The clocks are replaceable so the two sources can be told apart.
    SondelTimeController(std::shared_ptr<framework::ISessionProvider> sessionProvider,
                         SessionClock sessionClock, DeviceClock deviceClock);

    core::Task<std::shared_ptr<foundation::ServerTime>>
    GetServerTime(core::CancellationToken cancellation = {}) override;
    std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override;

private:
    bool SessionReady() const;
    std::shared_ptr<foundation::ServerTime> FromSession() const;
    std::shared_ptr<foundation::ServerTime> FromDevice() const;

    std::shared_ptr<framework::ISessionProvider> sessionProvider_;
    SessionClock sessionClock_;
    DeviceClock deviceClock_;
};

} // namespace cloud
