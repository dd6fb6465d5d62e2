/*
 * Answers the current time from the session clock when the session provider is ready, and from the
 * device clock otherwise. GetServerTime waits a limited time for readiness while GetServerTimeSync
 * tests it once; both then choose between FromSession and FromDevice. The two sources pass through
 * Stamp, so callers get the same whole-second form, and a fallback shows only in the error log.
 */
#include "cloud/SondelTimeController.h"

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "framework/sondel/Session.h"

namespace cloud {

namespace {
constexpr const char* kNotReady = "Sondel session is not ready! Returning local time instead.";

std::shared_ptr<foundation::ServerTime> Stamp(std::chrono::system_clock::time_point date) {
    // Floor rounds to the earlier second before 1970 as well: -0.5 s becomes -1 s, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date);
    return std::make_shared<foundation::ServerTime>(foundation::ServerTime::Format(seconds));
}
} // namespace

// The lambdas look the clocks up at each call, so a device clock replaced after construction is
// still picked up.
SondelTimeController::SondelTimeController(std::shared_ptr<framework::ISessionProvider> sessionProvider)
    : SondelTimeController(
          std::move(sessionProvider), [] { return Sondel::Session::GetTime(); },
          [] { return core::DeviceClock::Current().utcNow(); }) {}

SondelTimeController::SondelTimeController(std::shared_ptr<framework::ISessionProvider> sessionProvider,
                                           SessionClock sessionClock, DeviceClock deviceClock)
    : sessionProvider_(std::move(sessionProvider)), sessionClock_(std::move(sessionClock)),
      deviceClock_(std::move(deviceClock)) {}

bool SondelTimeController::SessionReady() const {
    // A null provider counts as not ready, so GetServerTime then runs out its wait and answers
    // with the device time.
    return sessionProvider_ && sessionProvider_->IsReady();
}

std::shared_ptr<foundation::ServerTime> SondelTimeController::FromSession() const {
    // A clock that knows no server time yet reads 0, which gives 1970-01-01.
    const auto seconds = std::chrono::seconds(sessionClock_());
    return Stamp(std::chrono::system_clock::time_point(seconds));
}

std::shared_ptr<foundation::ServerTime> SondelTimeController::FromDevice() const {
    return Stamp(deviceClock_());
}

core::Task<std::shared_ptr<foundation::ServerTime>>
SondelTimeController::GetServerTime(core::CancellationToken) {
    // The token is deliberately ignored: the wait is short and always ends with an answer.
    auto ready = [this] { return SessionReady(); };
    // The predicate captures this, so the controller must stay alive until the wait ends.
    const bool isReady = co_await core::Tasks::WaitUntil(ready, kSessionWaitSeconds);
    if (isReady) co_return FromSession();
    core::Log::Error(kNotReady);
    co_return FromDevice();
}

std::shared_ptr<foundation::ServerTime> SondelTimeController::GetServerTimeSync() {
    if (SessionReady()) return FromSession();
    core::Log::Error(kNotReady);
    return FromDevice();
}

} // namespace cloud
