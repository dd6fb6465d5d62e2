#pragma once
// Settling a task into a value or an error. Awaiting Settle never throws: it yields an Outcome that holds
// the task's value or its failure, so a coroutine looks at a failure (logs it, waits again, rethrows it
// later) without a try block around the co_await and without capturing the exception by hand.
//
//     auto outcome = co_await core::Tasks::Settle(std::move(task));
//     if (outcome.Canceled()) co_return;
//     if (!outcome) core::Log::Error("... " + outcome.ErrorText());
//
// Settle(start) calls `start()` (a callable that returns a Task) first, so a failure thrown before the
// task exists settles the same way. Keep the co_await a plain statement or initializer, and pass a named
// callable, never a lambda written inside the co_await (see ARCHITECTURE.md: GCC 12 miscompiles both).
// Awaiting marks the task's failure as observed: settling is handling it.
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/errors/ExceptionText.h"
#include "core/tasks/Task.h"

namespace core {

namespace detail {
class OutcomeBase {
public:
    bool Succeeded() const { return !error_; }
    explicit operator bool() const { return Succeeded(); }
    bool Failed() const { return static_cast<bool>(error_); }
    // The failure was a cancellation (OperationCanceledException).
    bool Canceled() const { return error_ && IsCancellation(error_); }
    const std::exception_ptr& Error() const { return error_; }
    // The failure's message for a log line; empty on success.
    std::string ErrorText() const { return error_ ? ExceptionText(error_) : std::string(); }
    // Throws the failure, if there was one.
    void ThrowIfFailed() const {
        if (error_) std::rethrow_exception(error_);
    }

protected:
    OutcomeBase() = default;
    explicit OutcomeBase(std::exception_ptr error) : error_(std::move(error)) {}
    std::exception_ptr error_;
};
} // namespace detail

template <typename T> class Outcome : public detail::OutcomeBase {
public:
    // A success with a default value, as an empty task has.
    Outcome() requires std::default_initializable<T> : value_(T{}) {}
    static Outcome Success(T value) { return Outcome(std::move(value)); }
    static Outcome Failure(std::exception_ptr error) { return Outcome(std::move(error), 0); }

    // The value; throws the failure when there is none.
    T& Value() & {
        ThrowIfFailed();
        return *value_;
    }
    const T& Value() const& {
        ThrowIfFailed();
        return *value_;
    }
    T&& Value() && {
        ThrowIfFailed();
        return std::move(*value_);
    }
    // The value, or `fallback` after a failure.
    T ValueOr(T fallback) && { return Succeeded() ? std::move(*value_) : std::move(fallback); }

private:
    explicit Outcome(T value) : value_(std::move(value)) {}
    Outcome(std::exception_ptr error, int) : OutcomeBase(std::move(error)) {}
    std::optional<T> value_;
};

template <> class Outcome<void> : public detail::OutcomeBase {
public:
    Outcome() = default;
    static Outcome Success() { return Outcome(); }
    static Outcome Failure(std::exception_ptr error) { return Outcome(std::move(error)); }

private:
    explicit Outcome(std::exception_ptr error) : OutcomeBase(std::move(error)) {}
};

template <typename T> class [[nodiscard]] SettleAwaiter {
public:
    explicit SettleAwaiter(Task<T> task)
        : task_(std::move(task)), inner_(std::move(task_).operator co_await()) {}
    explicit SettleAwaiter(std::exception_ptr thrown)
        : inner_(Task<T>().operator co_await()), thrown_(thrown) {}

    bool await_ready() const noexcept { return thrown_ || inner_.await_ready(); }
    void await_suspend(std::coroutine_handle<> waiter) { inner_.await_suspend(waiter); }
    Outcome<T> await_resume() noexcept {
        if (thrown_) return Outcome<T>::Failure(thrown_);
        try {
            if constexpr (std::is_void_v<T>) {
                inner_.await_resume();
                return Outcome<T>::Success();
            } else {
                return Outcome<T>::Success(inner_.await_resume());
            }
        } catch (...) {
            return Outcome<T>::Failure(std::current_exception());
        }
    }

private:
    Task<T> task_; // holds the task while it is awaited
    typename Task<T>::Awaiter inner_;
    std::exception_ptr thrown_;
};

namespace Tasks {

template <typename T> SettleAwaiter<T> Settle(Task<T> task) {
    return SettleAwaiter<T>(std::move(task));
}

template <typename F>
requires std::is_invocable_v<F&>
auto Settle(F& start) -> SettleAwaiter<typename std::invoke_result_t<F&>::value_type> {
    using T = typename std::invoke_result_t<F&>::value_type;
    try {
        return SettleAwaiter<T>(start());
    } catch (...) {
        return SettleAwaiter<T>(std::current_exception());
    }
}

} // namespace Tasks

} // namespace core
