#pragma once
// The analytics sink of the parent SDK: events go to the SDK's analytics object, profile fields to the
// login session, which keeps them with its later traffic. Events that come before the analytics object
// exists wait in a queue of at most 500 (the oldest goes first); every event carries the current profile
// fields as "up." parameters, except the device identifiers. The profile fields are kept across starts
// in the preferences. Driven only by the analytics facade, on the main thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace Sondel {
class Analytics;
}

namespace framework {
class ISessionProvider;
class KorvelFrameworkSettings;
namespace billing {
class IBillingProvider;
}
} // namespace framework

namespace framework::analytics {

class SondelAnalyticsWrapper {
public:
    static constexpr const char* Tag = "SondelAnalyticsWrapper";
    static constexpr const char* SaveKey = "Sondel.Profile.Fields.Save";
    static constexpr std::size_t MaxQueuedEvents = 500;
    // Fields set on the session but never attached to events.
    static const std::vector<std::string>& ParametersBlackList();

    struct QueuedSondelEvent {
        std::string EventName;
        core::Json Parameters; // null: none
        bool IsPostInstallEvent = false;
    };

    static bool IsInitialized();
    static std::size_t QueuedEventCount();

    // True once the analytics object exists; false (and events keep queueing) without a session. A
    // session provider that has no login yet fails the task, so the facade's loading step retries.
    static core::Task<bool> Init(std::shared_ptr<ISessionProvider> sessionService,
                                 std::shared_ptr<billing::IBillingProvider> iiapProvider,
                                 std::shared_ptr<KorvelFrameworkSettings> frameworkSettings);
    static void Dispose();
    static void Reinitialize();

    static void TrackEvent(const std::string& name, const core::Json& parameters);
    static void TrackEvent(const std::string& name);
    // Values are already JSON texts; they go to the session unchanged.
    static void SetUserProperty(const std::string& name, const core::Json& value, bool refreshCatalog);
    static void SetUserProperties(const core::Json& map, bool refreshCatalog);
    static void LogPostInstallEvent(const std::string& name);

    // For tests: the profile fields as last sent, the pending ones, and a fresh start.
    static const core::Json& UserProperties();
    static const core::Json& PendingUserProperties();

private:
    static void Enqueue(QueuedSondelEvent event);
    static void DrainQueue();
    static core::Json WithProfileFields(const core::Json& parameters);
    static void SetOneNow(const std::string& name, const core::Json& value, bool refreshCatalog);
    static void SetManyNow(const core::Json& map, bool refreshCatalog);
    static void SaveAndRefresh(bool refreshCatalog);
    static core::Json ReadSavedFields();
};

} // namespace framework::analytics
