// Waiting for a tween from a coroutine. The waiter is also a scheduler wait that never becomes ready by
// itself: the tween resumes it when it completes or is killed, and the loop's shutdown resumes it as
// cancelled like every other pending wait.
#include <coroutine>
#include <memory>
#include <utility>

#include "core/tasks/Scheduler.h"
#include "engine/tween/TweenHandle.h"

namespace engine::detail {
namespace {

class TweenAwaiter final : public core::ScheduledWait, public CompletionListener {
public:
    TweenAwaiter(std::shared_ptr<TweenCore> tween, core::CancellationToken token)
        : tween_(std::move(tween)), token_(std::move(token)) {
        phase = core::LoopPhase::Update;
    }
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;

    bool await_ready() {
        if (token_.IsCancellationRequested()) {
            if (!tween_->IsNested()) tween_->Kill(false);
            canceled_ = true;
            return true;
        }
        // A tween that completed (and was then auto-killed) answers as completed.
        if (tween_->complete) return true;
        if (!tween_->active) {
            canceled_ = true;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        handle_ = h;
        scheduler_ = &core::TaskScheduler::Current();
        scheduler_->Register(this);
        tween_->AddListener(this);
        if (token_.CanBeCanceled()) {
            registration_ = token_.Register([this] {
                // Killing the tween resumes this waiter (which may end its coroutine, so nothing here
                // touches it afterwards). A nested tween cannot be killed on its own: its waiter lets go.
                if (!tween_->IsNested()) {
                    auto tween = tween_;
                    tween->Kill(false);
                } else {
                    Finish(true);
                }
            });
        }
    }
    void await_resume() {
        registration_.Dispose();
        if (canceled_) throw core::OperationCanceledException("The tween was killed before it completed");
    }

    bool Poll(const core::Clock&) override { return false; }
    // Only the scheduler's shutdown gets here.
    void Fire(bool) override {
        tween_->RemoveListener(this);
        canceled_ = true;
        Resume();
    }
    void OnTweenFinished(bool canceled) override {
        if (scheduler_) scheduler_->Unregister(this);
        canceled_ = canceled;
        Resume();
    }

private:
    void Finish(bool canceled) {
        tween_->RemoveListener(this);
        OnTweenFinished(canceled);
    }
    void Resume() {
        if (auto h = std::exchange(handle_, {})) h.resume();
    }

    std::shared_ptr<TweenCore> tween_;
    core::CancellationToken token_;
    core::CancellationRegistration registration_;
    core::TaskScheduler* scheduler_ = nullptr;
    std::coroutine_handle<> handle_;
    bool canceled_ = false;
};

core::Task<void> AwaitTween(std::shared_ptr<TweenCore> tween, core::CancellationToken token) {
    co_await TweenAwaiter(std::move(tween), std::move(token));
}

} // namespace

core::Task<void> TweenHandleBase::AwaitCompletion() const {
    if (!core_) return core::Tasks::CompletedTask();
    return AwaitTween(core_, {});
}

core::Task<void> TweenHandleBase::ToTask(core::CancellationToken token) const {
    if (!core_) return core::Tasks::CompletedTask();
    return AwaitTween(core_, std::move(token));
}

} // namespace engine::detail
