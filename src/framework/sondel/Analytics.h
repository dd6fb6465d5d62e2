#pragma once
// The SDK's analytics: every event goes into a persisted event log (a file in the SDK's data folder,
// written at the end of the frame, and at once when the app goes to the background), and from there
// to the backend's analytics intake once the session has an access token. Events that could not be
// sent stay for the next try.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class Analytics : public SondelService {
public:
    static constexpr const char* FileName = "events.json";
    // The oldest events go first when the log would grow beyond this.
    static constexpr std::size_t MaxStoredEvents = 1000;

    explicit Analytics(std::shared_ptr<Session> session);
    ~Analytics() override;

    void Log(const std::string& eventName);
    void Log(const std::string& eventName, const std::vector<std::pair<std::string, core::Json>>& parameters);
    // `parameters`: a JSON object of parameter names to values.
    void Log(const std::string& eventName, const core::Json& parameters);
    // Through the latest Analytics made (logged and dropped when there is none).
    static void LogStatic(const std::string& eventName, const core::Json& parameters = core::Json::object());
    // Logs "attribution_info" with "event" set to the name, and hands the name to attribution.
    void LogPostInstallEvent(const std::string& eventName);

    // Writes the log and sends what it holds; true when nothing is left to send.
    core::Task<bool> Flush();
    std::size_t PendingCount() const;

    struct Queue;

private:
    void Schedule();

    std::shared_ptr<Session> session_;
    std::shared_ptr<Queue> queue_;
    core::Subscription pause_;
};

} // namespace Sondel
