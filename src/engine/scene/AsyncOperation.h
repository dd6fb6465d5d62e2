#pragma once
// A scene load or unload in flight. A load's progress climbs to 0.9 over a few frames and stays there
// until allowSceneActivation; then the scene is built and progress becomes 1. Awaiting the operation
// resumes when it is done (with OperationCanceledException if the world goes away first).
// A default-made operation is invalid and already done: the engine refused the request.
#include <coroutine>
#include <memory>

#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail {
struct AsyncOperationState {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    bool valid = false;
    float progress = 0;
    bool done = false;
    bool allowSceneActivation = true;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;
    int steps = 0;
    core::TaskCompletionSource<void> completion;
};
} // namespace detail

class AsyncOperation {
public:
    AsyncOperation();
    explicit AsyncOperation(std::shared_ptr<detail::AsyncOperationState> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_->valid; }
    float progress() const { return state_->progress; }
    bool isDone() const { return state_->done; }
    bool allowSceneActivation() const { return state_->allowSceneActivation; }
    void setAllowSceneActivation(bool allow) { state_->allowSceneActivation = allow; }
    // The scene loaded (once done) or being unloaded.
    Scene scene() const { return Scene(state_->sceneHandle); }

    core::Task<void> ToTask() const { return state_->completion.GetTask(); }

    // Has a constructor on purpose: GCC 12 mishandles aggregate awaiters with owning members.
    struct Awaiter {
        explicit Awaiter(core::Task<void> t) : task(std::move(t)) {}
        core::Task<void> task;
        bool await_ready() const noexcept { return task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> waiter) { task.operator co_await().await_suspend(waiter); }
        void await_resume() { task.operator co_await().await_resume(); }
    };
    Awaiter operator co_await() const { return Awaiter(ToTask()); }

private:
    std::shared_ptr<detail::AsyncOperationState> state_;
};

} // namespace engine
