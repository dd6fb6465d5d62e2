/*
 * Collects events in a queue, mirrors the queue to a file and sends it to the backend in batches.
 * Log appends an event and calls Schedule, which starts one WriteAndSendLater per frame; that
 * writes the file and then runs Send, while Flush does both without waiting for the frame's end.
 * The queue is shared between the Analytics object and these coroutines, so work under way can
 * finish after the object is gone. Events leave the queue when the backend has accepted them or
 * when the size limit pushes out the oldest.
 */
#include "framework/sondel/Analytics.h"

#include <deque>

#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "engine/files/Files.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/SondelSDK.h"
#include "framework/sondel/native/Globals.h"
#include "services/analytics/LocalAnalyticsSink.h"

namespace Sondel {

// Held by shared_ptr, because a forgotten coroutine may still write or send after Analytics is
// destroyed. writeScheduled limits the deferred writes to one at a time, and sending does the same
// for requests.
struct Analytics::Queue {
    std::deque<core::Json> events;
    std::filesystem::path file;
    bool writeScheduled = false;
    bool sending = false;
    bool folderMade = false;
};

namespace {

constexpr const char* kTag = "Analytics";
// The latest instance made. When it is destroyed this becomes null; an older instance that still
// lives is not put back.
Analytics* g_current = nullptr;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(core::DeviceClock::Current().utcNow().time_since_epoch()).count();
}

// A missing or unreadable file leaves the queue empty.
void Load(Analytics::Queue& queue) {
    if (!engine::Files::IsFile(queue.file)) return;
    auto text = engine::Files::ReadText(queue.file);
    if (!text) return;
    auto parsed = core::ParseJson(*text);
    if (!parsed || !parsed.value->is_array()) {
        Native::Logger::LogWarning(kTag, "The event log is unreadable; it is set aside");
        // Moved away because the next Write would otherwise replace the damaged file with the new
        // log.
        engine::Files::MoveAside(queue.file);
        return;
    }
    for (auto& event : *parsed.value)
        if (event.is_object()) queue.events.push_back(std::move(event));
}

// Rewrites the whole log each time, so an emptied queue is stored as an empty array and sent
// events do not return at the next start.
void Write(Analytics::Queue& queue) {
    core::Json list = core::Json::array();
    for (const auto& event : queue.events)
        list.push_back(event);
    // The log is written after nearly every event.
    if (!engine::Files::KeepFolder(queue.file.parent_path(), engine::FileAccess::OwnerOnly, queue.folderMade)) return;
    engine::Files::WriteAtomic(queue.file, core::WriteJson(list), engine::FileAccess::OwnerOnly);
}

// Sends what the log holds; removes what the backend took. True when the log is empty afterwards.
core::Task<bool> Send(std::shared_ptr<Analytics::Queue> queue, std::shared_ptr<Session::State> session,
                      std::shared_ptr<SondelService::Life> life) {
    if (queue->sending) co_return queue->events.empty();
    if (queue->events.empty()) co_return true;
    // Tested before `sending` is set, so leaving here does not block later sends.
    if (!session->accessToken || session->life->disposed) co_return false;
    queue->sending = true;
    // Fixes the batch before the wait. With 3 events queued and 2 more logged while the request is
    // out, 3 are sent and removed, the 2 stay, and the result is false.
    const std::size_t count = queue->events.size();
    core::Json list = core::Json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(queue->events[i]);
    auto request =
        detail::JsonRequest("POST", detail::ServiceUrl(session->params, "analytics", "1", "events"),
                            core::Json{{"events", list}}, session->accessToken->Token);
    // The request stops when either the service's or the session's token is cancelled.
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource(
        {life->source.Token(), session->life->source.Token()});
    auto sending = engine::WebClient::Send(std::move(request), linked.Token());
    const engine::WebResponse response = co_await sending;
    linked.Dispose();
    // Reset before the response is judged, so that a failed send can be tried again.
    queue->sending = false;
    if (!response.IsSuccess()) {
        if (response.error != engine::WebRequestError::Cancelled)
            Native::Logger::LogWarning(kTag, "Events not sent (" +
                                                 std::string(engine::ToString(response.error)) + ", HTTP " +
                                                 std::to_string(response.statusCode) + "); kept for later");
        co_return false;
    }
    for (std::size_t i = 0; i < count && !queue->events.empty(); ++i)
        queue->events.pop_front();
    Write(*queue);
    co_return queue->events.empty();
}

core::Task<void> WriteAndSendLater(std::shared_ptr<Analytics::Queue> queue,
                                   std::shared_ptr<Session::State> session,
                                   std::shared_ptr<SondelService::Life> life) {
    try {
        co_await core::Tasks::WaitForEndOfFrame(life->source.Token());
    } catch (const core::OperationCanceledException&) {
        // Cancellation skips the send but still writes, so events logged in the last frame reach
        // the file.
        queue->writeScheduled = false;
        Write(*queue);
        co_return;
    }
    // Reset before the send, so an event logged while the request is out can schedule its own
    // write.
    queue->writeScheduled = false;
    Write(*queue);
    auto sending = Send(queue, session, life);
    co_await sending;
}

} // namespace

Analytics::Analytics(std::shared_ptr<Session> session)
    : SondelService("Analytics"), session_(std::move(session)) {
    if (!session_) throw ArgumentNullException("session");
    queue_ = std::make_shared<Queue>();
    queue_->file = SondelSDK::DataPath() / FileName;
    Load(*queue_);
    g_current = this;
    // Going to the background may be the last chance: the log is written at once.
    std::weak_ptr<Queue> weak = queue_;
    // The weak pointer keeps this subscription from extending the queue's life.
    pause_ = Native::Globals::OnApplicationPause().Add([weak] {
        if (auto queue = weak.lock()) Write(*queue);
    });
}

Analytics::~Analytics() {
    // Leaves the pointer alone when a newer instance has taken over.
    if (g_current == this) g_current = nullptr;
}

void Analytics::Log(const std::string& eventName) {
    Log(eventName, core::Json::object());
}

void Analytics::Log(const std::string& eventName,
                    const std::vector<std::pair<std::string, core::Json>>& parameters) {
    core::Json object = core::Json::object();
    // When a name is given twice, the last value wins.
    for (const auto& [name, value] : parameters)
        object[name] = value;
    Log(eventName, object);
}

// Parameters that are not a JSON object are replaced by an empty one; the event itself is still
// logged.
void Analytics::Log(const std::string& eventName, const core::Json& parameters) {
    ThrowIfDisposed();
    core::Json event{{"name", eventName},
                     {"parameters", parameters.is_object() ? parameters : core::Json::object()},
                     {"time", NowMs()},
                     {"sessionId", session_->GetSessionId()}};
    // A person can read what the game reports in the local "sondel" sink.
    services::analytics::LocalAnalyticsSink::Get("sondel").Append(
        "event", core::Json{{"name", eventName}, {"parameters", event["parameters"]}});
    // Moved only now, since the sink call above still reads the parameters out of it.
    queue_->events.push_back(std::move(event));
    while (queue_->events.size() > MaxStoredEvents)
        queue_->events.pop_front();
    Schedule();
}

void Analytics::LogStatic(const std::string& eventName, const core::Json& parameters) {
    // Checked here so that a static call warns and drops the event, where the member Log would
    // throw after disposal.
    if (!g_current || g_current->IsDisposed()) {
        Native::Logger::LogWarning(kTag, "No analytics instance; dropped the event " + eventName);
        return;
    }
    g_current->Log(eventName, parameters);
}

void Analytics::LogPostInstallEvent(const std::string& eventName) {
    Log("attribution_info", core::Json{{"event", eventName}});
    Native::Logger::Log(kTag, "Attribution event: " + eventName);
}

// Ten events in one frame lead to one write and one send. Without a scheduler there is no frame
// end to wait for, so the file is written at once and nothing is sent.
void Analytics::Schedule() {
    if (queue_->writeScheduled) return;
    if (!core::TaskScheduler::HasCurrent()) {
        Write(*queue_);
        return;
    }
    queue_->writeScheduled = true;
    WriteAndSendLater(queue_, session_->state(), life()).Forget();
}

// Not a coroutine itself, so a disposed service throws at the call rather than at the await. The
// result is also false when another send is already running and events remain.
core::Task<bool> Analytics::Flush() {
    ThrowIfDisposed();
    Write(*queue_);
    return Send(queue_, session_->state(), life());
}

std::size_t Analytics::PendingCount() const {
    return queue_->events.size();
}

} // namespace Sondel
