/*
 * Runs HTTP requests as coroutines over libcurl, with one multi handle per frame loop. Send finds
 * or creates the loop's Transport and awaits a TransferAwaiter, which sets up an easy handle and
 * adds it to that Transport. A pre-update hook pumps the sockets and hands finished transfers to
 * OnDone, which just records the result; the scheduler's Poll then sees it, and Fire resumes the
 * coroutine. Time-outs are found in Poll, while a cancelled token resumes the coroutine directly.
 * The hook and the running transfers own the Transport; the registry merely watches it.
 */
#include <algorithm>
#include <cctype>
#include <coroutine>
#include <map>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"
#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/WebRequest.h"

namespace engine {

const char* ToString(WebRequestError error) {
    switch (error) {
    case WebRequestError::None:
        return "None";
    case WebRequestError::Network:
        return "Network";
    case WebRequestError::Timeout:
        return "Timeout";
    case WebRequestError::Cancelled:
        return "Cancelled";
    }
    return "None";
}

namespace {

// tolower is undefined for negative values, so bytes go through unsigned char first; as a signed
// char, a byte such as 0xE9 would be negative.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct ManualPumpWait {
    double seconds = 0.010;
};
double& ManualWaitSeconds() {
    return core::ProcessContext::Current().Get<ManualPumpWait>().seconds;
}

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class TransferAwaiter;

// The multi handle of one frame loop, pumped by that loop's pre-update hook.
class Transport {
public:
    explicit Transport(FrameLoop& loop) : loop_(loop), multi_(curl_multi_init()) {}
    ~Transport() { curl_multi_cleanup(multi_); }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    bool Add(CURL* easy, TransferAwaiter* transfer) {
        // The transfer is mapped only once libcurl has accepted the handle, so Remove does not
        // take out a handle that was not added.
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return false;
        transfers_[easy] = transfer;
        return true;
    }
    void Remove(CURL* easy) {
        if (transfers_.erase(easy) > 0) curl_multi_remove_handle(multi_, easy);
    }
    std::size_t Count() const { return transfers_.size(); }

    void Pump();

    // Set by LoopGuard; TransportFor then no longer hands this transport out, even if a new loop
    // sits at the old address.
    bool loopGone = false;

private:
    FrameLoop& loop_;
    CURLM* multi_;
    // Raw pointers into coroutine frames; an awaiter takes itself out through Detach before it
    // dies.
    std::map<CURL*, TransferAwaiter*> transfers_;
};

// Lives in the sending coroutine's frame: one transfer, its response and its ways to end (answer,
// time-out in the update phase, cancellation, loop shutdown).
class TransferAwaiter final : public core::ScheduledWait {
public:
    TransferAwaiter(std::shared_ptr<Transport> transport, WebRequest request, core::CancellationToken token)
        : transport_(std::move(transport)), request_(std::move(request)), token_(std::move(token)) {
        phase = core::LoopPhase::Update;
    }
    // The order matters: the cancel callback, which captures this, goes first, then the easy
    // handle leaves the multi handle before it is cleaned up, and the header list goes last
    // because libcurl uses it without copying it.
    ~TransferAwaiter() override {
        registration_.Dispose();
        Detach();
        if (easy_) curl_easy_cleanup(easy_);
        if (headerList_) curl_slist_free_all(headerList_);
    }
    TransferAwaiter(const TransferAwaiter&) = delete;
    TransferAwaiter& operator=(const TransferAwaiter&) = delete;

    // Returning true skips the suspension, so a request that is already cancelled or cannot start
    // yields its error response at once.
    bool await_ready() {
        if (token_.IsCancellationRequested()) {
            EndWith(WebRequestError::Cancelled, "The request was cancelled");
            return true;
        }
        if (!Start()) return true;
        return false;
    }
    void await_suspend(std::coroutine_handle<> handle) {
        handle_ = handle;
        scheduler_ = &core::TaskScheduler::Current();
        const double now = scheduler_->clock().unscaledTime();
        // Sent at 12.0 with a limit of 30, the request gives up at 42.0; -1 marks no limit.
        deadline_ = request_.timeoutSeconds > 0 ? now + request_.timeoutSeconds : -1;
        scheduler_->Register(this);
        registered_ = true;
        // Registered last, because OnCancel needs handle_, scheduler_ and registered_ to be set.
        if (token_.CanBeCanceled()) registration_ = token_.Register([this] { OnCancel(); });
    }
    WebResponse await_resume() {
        registration_.Dispose();
        return std::move(response_);
    }

    bool Poll(const core::Clock& clock) override {
        // Checked before the deadline, so an answer pumped in this frame wins even if the time has
        // also run out.
        if (done_) return true;
        // The small margin absorbs rounding in the summed times: a clock at 41.9999999999 already
        // meets a deadline of 42.0.
        if (deadline_ >= 0 && clock.unscaledTime() + 1e-9 >= deadline_) {
            Detach();
            EndWith(WebRequestError::Timeout, "The request timed out");
            return true;
        }
        return false;
    }
    void Fire(bool canceled) override {
        registered_ = false;
        // An answer that is already recorded survives the shutdown and is delivered as it is.
        if (canceled && !done_) {
            Detach();
            EndWith(WebRequestError::Cancelled, "The request was cancelled: the frame loop shut down");
        }
        Resume();
    }

    // From the pump: the transfer ended.
    void OnDone(CURLcode code) {
        Detach();
        // Any HTTP status counts as an answer, so a 404 ends with error None. The coroutine is not
        // resumed here but after Poll next sees done_.
        if (code == CURLE_OK) {
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.statusCode);
            done_ = true;
            return;
        }
        std::string text = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
        EndWith(code == CURLE_OPERATION_TIMEDOUT ? WebRequestError::Timeout : WebRequestError::Network, text);
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<TransferAwaiter*>(user);
        self->response_.body.append(data, size * count);
        // Any other count would make libcurl abort the transfer.
        return size * count;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<TransferAwaiter*>(user);
        // The line is not NUL-terminated and still carries its line ending. "Content-Type:
        // text/html" becomes the pair Content-Type and text/html; the blank line that ends the
        // headers has no colon and is skipped.
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after an interim answer): its headers replace what came before.
            self->response_.headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            self->response_.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return size * count;
    }

    bool Start() {
        easy_ = curl_easy_init();
        if (!easy_) {
            EndWith(WebRequestError::Network, "Cannot create a transfer");
            return false;
        }
        errorBuffer_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        // A 302 comes back as the answer itself, with its Location header.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 requires the certificate to name the host asked for.
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TransferAwaiter::OnBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &TransferAwaiter::OnHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);

        const std::string& method = request_.method;
        if (method == "GET" || method.empty()) {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        } else {
            // The body options below make libcurl send a POST; the custom name replaces just the
            // verb, so PUT with a body goes out as PUT, and DELETE without one carries no body.
            if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
            if (method == "POST" || !request_.body.empty()) {
                // Must come before the copy: libcurl then copies exactly this many bytes, where it
                // would otherwise stop at the first zero byte.
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request_.body.size()));
                curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request_.body.c_str());
            }
        }
        for (const auto& [name, value] : request_.headers)
            headerList_ = curl_slist_append(headerList_, (name + ": " + value).c_str());
        // No "Expect: 100-continue" round trip: it would hold larger bodies for a second of real time.
        headerList_ = curl_slist_append(headerList_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

        if (!transport_->Add(easy_, this)) {
            EndWith(WebRequestError::Network, "Cannot start the transfer");
            return false;
        }
        attached_ = true;
        return true;
    }

    // May be called repeatedly, since attached_ makes later calls do nothing. The easy handle
    // itself lives until the destructor.
    void Detach() {
        if (attached_ && easy_) transport_->Remove(easy_);
        attached_ = false;
    }

    // Resets the status but leaves headers and body as they are, so a transfer that broke off
    // midway may carry part of its body.
    void EndWith(WebRequestError error, std::string text) {
        response_.error = error;
        response_.errorText = std::move(text);
        response_.statusCode = 0;
        done_ = true;
    }

    void OnCancel() {
        if (done_ || !handle_) return;
        // Without this the scheduler would go on polling a wait whose coroutine has moved on.
        if (registered_) scheduler_->Unregister(this);
        registered_ = false;
        Detach();
        EndWith(WebRequestError::Cancelled, "The request was cancelled");
        Resume();
    }

    // Must be the last step of its callers, as the resumed coroutine can destroy this awaiter.
    // Emptying handle_ first prevents a second resume.
    void Resume() {
        if (auto h = std::exchange(handle_, {})) h.resume();
    }

    std::shared_ptr<Transport> transport_;
    WebRequest request_;
    core::CancellationToken token_;
    core::CancellationRegistration registration_;
    WebResponse response_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::coroutine_handle<> handle_;
    core::TaskScheduler* scheduler_ = nullptr;
    double deadline_ = -1;
    bool attached_ = false;
    bool registered_ = false;
    bool done_ = false;
};

void Transport::Pump() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    if (running > 0 && loop_.manual() && ManualWaitSeconds() > 0) {
        // Rounds to whole milliseconds: 0.010 gives 10, while 0.0004 gives 0 and does not wait.
        // The second perform handles what arrived during the wait.
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(ManualWaitSeconds() * 1000.0 + 0.5), nullptr);
        curl_multi_perform(multi_, &running);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out first, because OnDone removes the handle and libcurl then invalidates the
        // message.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto it = transfers_.find(easy);
        if (it != transfers_.end()) it->second->OnDone(code);
    }
}

// Marks the transport as orphaned when the loop drops its hook (the loop is going away).
struct LoopGuard {
    std::shared_ptr<Transport> transport;
    explicit LoopGuard(std::shared_ptr<Transport> t) : transport(std::move(t)) {}
    LoopGuard(const LoopGuard&) = delete;
    LoopGuard& operator=(const LoopGuard&) = delete;
    ~LoopGuard() { transport->loopGone = true; }
};

std::map<FrameLoop*, std::weak_ptr<Transport>>& Registry() {
    // Weak, so an entry does not keep the transport of a vanished loop alive.
    static std::map<FrameLoop*, std::weak_ptr<Transport>> registry;
    return registry;
}

std::shared_ptr<Transport> TransportFor(FrameLoop& loop, bool create) {
    auto& registry = Registry();
    auto it = registry.find(&loop);
    if (it != registry.end()) {
        // A loop's address can be reused; loopGone keeps a new loop there from getting the old
        // transport, which an unfinished transfer may still hold.
        if (auto existing = it->second.lock(); existing && !existing->loopGone) return existing;
        registry.erase(it);
    }
    if (!create) return nullptr;
    EnsureCurl();
    auto transport = std::make_shared<Transport>(loop);
    auto guard = std::make_shared<LoopGuard>(transport);
    // Network input comes first in the frame, before anything that reads it.
    loop.AddHook(LoopStage::PreUpdate, -1000, [guard] { guard->transport->Pump(); });
    registry[&loop] = transport;
    return transport;
}

} // namespace

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

core::Task<WebResponse> WebClient::Send(WebRequest request, core::CancellationToken token) {
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        WebResponse offline;
        offline.error = WebRequestError::Network;
        offline.errorText = "The network is not reachable";
        co_return offline;
    }
    auto transport = TransportFor(FrameLoop::Current(), true);
    WebResponse response =
        co_await TransferAwaiter(std::move(transport), std::move(request), std::move(token));
    co_return response;
}

void WebClient::SetManualPumpWaitSeconds(double seconds) {
    ManualWaitSeconds() = seconds < 0 ? 0 : seconds;
}

double WebClient::ManualPumpWaitSeconds() {
    return ManualWaitSeconds();
}

std::size_t WebClient::ActiveCount() {
    if (!FrameLoop::HasCurrent()) return 0;
    auto transport = TransportFor(FrameLoop::Current(), false);
    // Answered transfers waiting for the update phase no longer count, as OnDone has detached
    // them.
    return transport ? transport->Count() : 0;
}

std::optional<std::string> UrlOrigin(std::string_view url) {
    CURLU* handle = curl_url();
    if (!handle) return std::nullopt;
    std::optional<std::string> origin;
    const std::string text(url);
    if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string result = std::string(scheme) + "://" + host;
            // Always with the port (the scheme's own when none is given), so equal origins compare equal.
            if (curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
                result += std::string(":") + port;
            for (char& c : result)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            origin = std::move(result);
        }
        // curl_free accepts the null pointers left when an earlier part was missing.
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return origin;
}

} // namespace engine
