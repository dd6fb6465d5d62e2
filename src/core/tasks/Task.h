#pragma once
// Awaitable tasks on the frame loop. A task starts eagerly: calling an async function runs its body
// up to its first real wait. Copies of a Task share one result, and several coroutines may await it.
// A task whose last handle is dropped before it ends keeps running ("fire and forget"); a failure
// nobody observed goes to the one unhandled-failure reporter, except cancellations, which stay silent.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/tasks/Cancellation.h"

namespace core {

template <typename T = void> class Task;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

void ReportUnobservedTaskFailure(std::exception_ptr error);
bool IsCancellation(const std::exception_ptr& error);

struct PromiseBase {
    std::exception_ptr error;
    bool done = false;
    bool canceled = false;
    bool observed = false;
    int refs = 1;
    std::coroutine_handle<> self;
    std::vector<std::coroutine_handle<>> continuations;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        error = std::current_exception();
        canceled = IsCancellation(error);
    }
    void AddRef() noexcept { ++refs; }
    void Release() noexcept {
        if (--refs > 0) return;
        if (done) {
            ReportIfUnobserved();
            self.destroy();
        }
        // Otherwise the coroutine is still running; it frees itself when it ends.
    }
    void ReportIfUnobserved() noexcept {
        if (error && !observed && !canceled) {
            observed = true;
            ReportUnobservedTaskFailure(error);
        }
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.done = true;
            if (p.refs == 0) {
                p.ReportIfUnobserved();
                h.destroy();
                return std::noop_coroutine();
            }
            auto conts = std::move(p.continuations);
            p.continuations.clear();
            if (conts.empty()) return std::noop_coroutine();
            if (conts.size() == 1) return conts.front();
            // Several awaiters: resume them in order while holding a reference so that none of them
            // can free this frame under the loop.
            p.AddRef();
            for (auto c : conts)
                c.resume();
            p.Release();
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <typename T> struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace detail

template <typename T> class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using value_type = T;

    // An empty task counts as already completed (with a default value).
    Task() = default;
    explicit Task(Handle h) noexcept : h_(h) {}
    Task(const Task& other) noexcept : h_(other.h_) {
        if (h_) h_.promise().AddRef();
    }
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(h_, other.h_);
        return *this;
    }
    ~Task() {
        if (h_) h_.promise().Release();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    TaskStatus Status() const {
        if (!h_) return TaskStatus::Succeeded;
        auto& p = h_.promise();
        if (!p.done) return TaskStatus::Pending;
        if (!p.error) return TaskStatus::Succeeded;
        return p.canceled ? TaskStatus::Canceled : TaskStatus::Faulted;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure of a finished task (marks it observed), or null.
    std::exception_ptr Exception() const {
        if (!h_ || !h_.promise().done) return nullptr;
        h_.promise().observed = true;
        return h_.promise().error;
    }

    // The result of a finished task; rethrows its failure. Throws std::logic_error while pending.
    T Result() const {
        if (!h_) {
            if constexpr (std::is_void_v<T>)
                return;
            else
                return T{};
        } else {
            auto& p = h_.promise();
            if (!p.done) throw std::logic_error("Task.Result read before the task finished");
            p.observed = true;
            if (p.error) std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>) return *p.value;
        }
    }

    // Lets the task run on its own; its failure (not a cancellation) reaches the reporter.
    void Forget() { Task dropped = std::move(*this); }

    struct Awaiter {
        Awaiter(Handle handle, bool move) : h(handle), moveOut(move) {}
        Handle h;
        bool moveOut;
        bool await_ready() const noexcept { return !h || h.promise().done; }
        void await_suspend(std::coroutine_handle<> waiter) { h.promise().continuations.push_back(waiter); }
        T await_resume() {
            if (!h) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    return T{};
            } else {
                auto& p = h.promise();
                p.observed = true;
                if (p.error) std::rethrow_exception(p.error);
                if constexpr (!std::is_void_v<T>) {
                    if (moveOut && p.refs == 1) return std::move(*p.value);
                    return *p.value;
                }
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter(h_, false); }
    Awaiter operator co_await() && noexcept { return Awaiter(h_, true); }

private:
    Handle h_{};
};

namespace detail {
template <typename T> Task<T> Promise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
} // namespace detail

// Completed and failed tasks without a coroutine of their own.
namespace Tasks {
template <typename T> Task<std::decay_t<T>> FromResult(T value) {
    co_return value;
}
Task<void> CompletedTask();
template <typename T = void> Task<T> FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    if constexpr (std::is_void_v<T>)
        co_return;
    else
        co_return T{};
}
template <typename T = void> Task<T> FromCanceled() {
    return FromException<T>(std::make_exception_ptr(OperationCanceledException()));
}

// The reporter of failures that nobody awaited. Returns the previous one. The default logs an error.
using UnhandledFailureHandler = std::function<void(std::exception_ptr)>;
UnhandledFailureHandler SetUnhandledFailureHandler(UnhandledFailureHandler handler);
} // namespace Tasks

} // namespace core
