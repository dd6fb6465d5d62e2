/*
 * Implements cancellation on one shared CancellationState: sources and tokens own it, while
 * registrations, parent links and timers reach it weakly and do nothing once it is gone.
 * Cancelling sets a flag that is never cleared, then runs the registered callbacks. A linked
 * source is a fresh state with a callback on its parent tokens; it keeps those registrations
 * itself, so they end with it.
 */
#include "core/tasks/Cancellation.h"

#include <exception>

#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"

namespace core {
namespace detail {

struct CancellationState {
    bool canceled = false;
    std::uint64_t nextId = 0;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> callbacks;
    std::vector<CancellationRegistration> links;
    std::uint64_t timerGeneration = 0; // a CancelAfter timer fires only for the generation it was set in

    void Cancel() {
        if (canceled) return;
        canceled = true;
        // With the flag set and the list moved out, a callback may register, which runs at once,
        // or dispose a registration without disturbing this loop.
        auto pending = std::move(callbacks);
        callbacks.clear();
        for (auto& [id, fn] : pending) {
            try {
                (*fn)();
            } catch (const std::exception& e) {
                Log::ErrorF("A cancellation callback failed: {}", e.what());
            }
        }
    }
};

} // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
        other.state_.reset();
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        auto& list = state->callbacks;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->first == id_) {
                list.erase(it);
                break;
            }
        }
    }
    state_.reset();
    id_ = 0;
}

CancellationToken CancellationToken::Canceled() {
    auto state = std::make_shared<detail::CancellationState>();
    state->canceled = true;
    return CancellationToken(state);
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->canceled;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    // Runs in the caller's stack, so unlike in Cancel an exception from the callback reaches the
    // caller.
    if (state_->canceled) {
        callback();
        return {};
    }
    // Ids start at 1, so the default 0 of an empty registration matches none.
    const auto id = ++state_->nextId;
    state_->callbacks.emplace_back(id, std::make_shared<std::function<void()>>(std::move(callback)));
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    for (const auto& token : tokens) {
        auto reg = token.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        });
        source.state_->links.push_back(std::move(reg));
        // A token already cancelled has run the callback inside Register, so further links are
        // pointless.
        if (source.state_->canceled) break;
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_->canceled;
}

void CancellationTokenSource::Cancel() {
    auto keep = state_; // callbacks may drop the last handle
    keep->Cancel();
}

void CancellationTokenSource::CancelAfter(double seconds, bool ignoreTimeScale) {
    if (state_->canceled) return;
    if (seconds <= 0) {
        Cancel();
        return;
    }
    // A later call replaces an earlier one: after calls for 5 and then 10 seconds the generation
    // is 2, so the first timer, holding 1, does nothing.
    const std::uint64_t generation = ++state_->timerGeneration;
    std::weak_ptr<detail::CancellationState> weak = state_;
    TaskScheduler::Current().After(seconds, ignoreTimeScale, [weak, generation] {
        auto s = weak.lock();
        if (s && s->timerGeneration == generation) s->Cancel();
    });
}

void CancellationTokenSource::Dispose() {
    state_->links.clear();
    // Makes a pending timer stale; it stays in the scheduler until due, then finds a different
    // generation.
    ++state_->timerGeneration;
}

} // namespace core
