#pragma once
// A task completed from outside: by a callback, an event or another coroutine. Awaiters resume
// synchronously inside TrySet*. A source dropped while still pending cancels its task, so that nothing
// waits for ever on a result nobody can give any more.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "core/tasks/Task.h"

namespace core {

namespace detail {
template <typename T> struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    bool done = false;
    std::coroutine_handle<> waiter;

    void Wake() {
        if (auto w = std::exchange(waiter, {})) w.resume();
    }
};

// A constructor, not an aggregate: GCC 12 destroys a brace-initialised awaiter temporary twice.
template <typename T> struct CompletionAwaiter {
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> s) : state(std::move(s)) {}
    std::shared_ptr<CompletionState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
    void await_resume() const noexcept {}
};

// Keeps the state alive and cancels it when the last source handle goes.
template <typename T> struct CompletionOwner {
    explicit CompletionOwner(std::shared_ptr<CompletionState<T>> s) : state(std::move(s)) {}
    CompletionOwner(const CompletionOwner&) = delete;
    CompletionOwner& operator=(const CompletionOwner&) = delete;
    std::shared_ptr<CompletionState<T>> state;
    ~CompletionOwner() {
        if (!state->done) {
            state->done = true;
            state->error =
                std::make_exception_ptr(OperationCanceledException("The completion source was dropped"));
            state->Wake();
        }
    }
};
} // namespace detail

template <typename T = void> class TaskCompletionSource {
public:
    TaskCompletionSource()
        : state_(std::make_shared<detail::CompletionState<T>>()),
          owner_(std::make_shared<detail::CompletionOwner<T>>(state_)), task_(Run(state_)) {}

    Task<T> GetTask() const { return task_; }
    Task<T> task() const { return task_; }
    bool IsCompleted() const { return state_->done; }

    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>> bool TrySetResult(U value) {
        if (state_->done) return false;
        state_->done = true;
        state_->value.emplace(std::move(value));
        state_->Wake();
        return true;
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>> bool TrySetResult() {
        if (state_->done) return false;
        state_->done = true;
        state_->value.emplace(true);
        state_->Wake();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->done = true;
        state_->error = std::move(error);
        state_->Wake();
        return true;
    }
    template <typename E> bool TrySetException(E error) {
        return TrySetException(std::make_exception_ptr(error));
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    static Task<T> Run(std::shared_ptr<detail::CompletionState<T>> state) {
        co_await detail::CompletionAwaiter<T>(state);
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (std::is_void_v<T>)
            co_return;
        else
            co_return std::move(*state->value);
    }

    std::shared_ptr<detail::CompletionState<T>> state_;
    std::shared_ptr<detail::CompletionOwner<T>> owner_;
    Task<T> task_;
};

} // namespace core
