#pragma once
// The backend clock read over HTTP: a GET of "/api/servertime" on the game backend's host, whose body
// is the time as a JSON string. The first answer is held for the controller's life and later calls
// add the game time that has passed since; a failed request answers the device's UTC time without
// holding it. Without network reachability, or with the configuration's useServerTime off, the
// device's time is the answer and is held. The game binds SondelTimeController; this one is for
// builds whose backend serves the endpoint.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "cloud/ITimeController.h"
#include "core/di/Inject.h"

namespace foundation {
class StandardSetupConfigs;
}

namespace cloud {

class TimeController final : public ITimeController {
public:
    struct Settings {
        // Scheme, host and port of the game backend, e.g. "https://api.example.com".
        std::string host;
    };
    using DeviceClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kPath = "/api/servertime";
    static constexpr double kRequestSeconds = 3.0;

    using Inject = core::Deps<Settings, core::Optional<foundation::StandardSetupConfigs>>;
    TimeController(std::shared_ptr<Settings> settings, std::shared_ptr<foundation::StandardSetupConfigs> configs);
    // The device clock is replaceable so the two sources can be told apart.
    TimeController(std::shared_ptr<Settings> settings, std::shared_ptr<foundation::StandardSetupConfigs> configs,
                   DeviceClock deviceClock);

    core::Task<std::shared_ptr<foundation::ServerTime>>
    GetServerTime(core::CancellationToken cancellation = {}) override;
    // Null until something is held.
    std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override;

private:
    bool UseServerTime() const;
    std::shared_ptr<foundation::ServerTime> Held();
    std::shared_ptr<foundation::ServerTime> Hold(std::string text);
    std::shared_ptr<foundation::ServerTime> FromDevice() const;

    std::shared_ptr<Settings> settings_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    DeviceClock deviceClock_;
    std::shared_ptr<foundation::ServerTime> serverTime;
    double lastFetchTime = 0;
};

} // namespace cloud
