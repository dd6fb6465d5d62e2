#pragma once
// Named background retries of failing cloud calls: waits of 1, 2, 5, 10, 25, 45 and then 60 seconds of
// game time between attempts, until a call succeeds or the retry is cancelled. A new retry under a
// running name replaces the old one.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace cloud {

class BackoffCall {
public:
    static constexpr const char* TAG = "KorvelStandardSetup.Scripts.ServerSystem.BackoffCall";

    using Callback = std::function<core::Task<void>()>;

    // One running retry.
    class ExpBackoff : public std::enable_shared_from_this<ExpBackoff> {
    public:
        using CompleteListener = std::function<void(const std::string&)>;
        static constexpr int kLastAttempt = 6;

        ExpBackoff(Callback callback, std::string name);

        // The retry loop; ends after a successful call or once stopped.
        core::Task<void> Do();
        // Ends the loop (a wait in progress still runs out) and drops the completion listeners.
        void Stop();

        void AddOnComplete(CompleteListener listener) { onComplete.push_back(std::move(listener)); }
        bool IsStopped() const { return cts.IsCancellationRequested(); }

        std::vector<CompleteListener> onComplete;
        const std::array<float, 7> Delays{1, 2, 5, 10, 25, 45, 60};
        Callback callback;
        const std::string Name;
        int attemptCount = 0;
        core::CancellationTokenSource cts;

    private:
        static core::Task<void> Loop(std::shared_ptr<ExpBackoff> self);
        void Log(const std::string& message) const;
        void RaiseComplete();
    };

    BackoffCall();
    ~BackoffCall();
    BackoffCall(const BackoffCall&) = delete;
    BackoffCall& operator=(const BackoffCall&) = delete;

    // Starts a retry under `name`, replacing a running one of that name.
    std::shared_ptr<ExpBackoff> CreateExpBackoff(Callback callback, const std::string& name);
    // Stops and forgets the retry of that name; false when none was running.
    bool CancelBackoff(const std::string& name);

    using Map = std::map<std::string, std::shared_ptr<ExpBackoff>>;
    const Map& ExpBackoffs() const { return *expBackoffs_; }

private:
    // Shared with the retries' listeners, which may outlive this service.
    std::shared_ptr<Map> expBackoffs_;
};

} // namespace cloud
