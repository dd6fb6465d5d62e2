/*
 * Answers a time that is fetched over HTTP, held, and aged by the game clock. Hold stores a time
 * text together with the game time of that moment, and Held builds a new object from the text and
 * the seconds passed since; GetServerTime and GetServerTimeSync share this pair of fields.
 * GetServerTime fills it from the first good answer, or from the device clock when reachability or
 * the configuration rules the request out. A failed request stores nothing, so the next call asks
 * again.
 */
#include "cloud/TimeController.h"

#include "cloud/TimedWebRequest.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"
#include "core/time/DeviceClock.h"
#include "engine/net/WebRequest.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/config/StandardSetupConfigs.h"

namespace cloud {

namespace {
double GameTime() {
    // Without a current scheduler the game time reads 0, so a time both held and read there shows
    // no elapsed seconds.
    return core::TaskScheduler::HasCurrent() ? core::TaskScheduler::Current().clock().time() : 0.0;
}

std::chrono::system_clock::time_point LoopUtcNow() {
    return core::DeviceClock::Current().utcNow();
}

// The body's time, or an empty text for a body that is not a JSON string holding a date and time.
std::string TimeText(const std::string& body) {
    const auto parsed = core::ParseJson(body);
    if (!parsed || !parsed.value->is_string()) return {};
    auto text = parsed.value->get<std::string>();
    // Parse only decides whether the text is a date and time; the text itself is passed on as
    // received.
    return foundation::ServerTime::Parse(text) ? text : std::string();
}
} // namespace

TimeController::TimeController(std::shared_ptr<Settings> settings,
                               std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : TimeController(std::move(settings), std::move(configs), LoopUtcNow) {}

TimeController::TimeController(std::shared_ptr<Settings> settings,
                               std::shared_ptr<foundation::StandardSetupConfigs> configs, DeviceClock deviceClock)
    : settings_(settings ? std::move(settings) : std::make_shared<Settings>()), configs_(std::move(configs)),
      deviceClock_(std::move(deviceClock)) {}

bool TimeController::UseServerTime() const {
    // With no configuration object the server is asked.
    return !configs_ || configs_->Data()->UseServerTime();
}

// Dereferences serverTime, so the callers test or set it first.
std::shared_ptr<foundation::ServerTime> TimeController::Held() {
    // A copy per answer: a value handed out keeps its moment.
    return std::make_shared<foundation::ServerTime>(serverTime->serverTime,
                                                    static_cast<float>(GameTime() - lastFetchTime));
}

std::shared_ptr<foundation::ServerTime> TimeController::Hold(std::string text) {
    // The two fields must change together, or a new text would be aged from an older moment.
    lastFetchTime = GameTime();
    serverTime = std::make_shared<foundation::ServerTime>(std::move(text));
    return Held();
}

std::shared_ptr<foundation::ServerTime> TimeController::FromDevice() const {
    return std::make_shared<foundation::ServerTime>(foundation::ServerTime::Format(deviceClock_()));
}

std::shared_ptr<foundation::ServerTime> TimeController::GetServerTimeSync() {
    return serverTime ? Held() : nullptr;
}

core::Task<std::shared_ptr<foundation::ServerTime>> TimeController::GetServerTime(core::CancellationToken cancellation) {
    // Tested first, so a held time wins over later changes in reachability or configuration.
    if (serverTime) co_return Held();
    if (!foundation::ApplicationService::HasInternetReachability() || !UseServerTime()) {
        // Counted from now: the local answer stands for the moment it was taken.
        co_return Hold(foundation::ServerTime::Format(deviceClock_()));
    }

    // Calls made while this one is pending find nothing held and send requests of their own.
    auto answer = co_await SendWithin(engine::WebRequest("GET", settings_->host + kPath), kRequestSeconds, cancellation);
    if (!answer.response) {
        core::Log::Warning("TimeController: " + answer.failure + "; the device time answers");
        co_return FromDevice();
    }
    const engine::WebResponse response = std::move(*answer.response);
    if (response.error != engine::WebRequestError::None) {
        core::Log::Warning(std::string("TimeController: the request failed (") + engine::ToString(response.error) +
                           "); the device time answers");
        co_return FromDevice();
    }
    if (!response.IsSuccess()) co_return FromDevice();
    auto text = TimeText(response.body);
    if (text.empty()) {
        core::Log::Warning("TimeController: the answer is not a date and time; the device time answers");
        co_return FromDevice();
    }
    core::Log::Info("Server Time: " + text);
    co_return Hold(std::move(text));
}

} // namespace cloud
