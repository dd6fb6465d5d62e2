#pragma once
// Settling a task into a value or an error: awaiting Settle never throws, it yields an Outcome that
// holds the task's value or its failure, so a coroutine looks at a failure without a try block around
// the co_await.
//
//     auto outcome = co_await core::Tasks::Settle(task);
//     if (outcome.Canceled()) co_return;
//     if (!outcome) core::Log::Error("... " + outcome.ErrorText());
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/errors/ExceptionText.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace core {

namespace detail {
class OutcomeBase {
public:
    bool Succeeded() const { return !error_; }
    explicit operator bool() const { return Succeeded(); }
    bool Failed() const { return static_cast<bool>(error_); }
    bool Canceled() const {
        if (!error_) return false;
        try {
            std::rethrow_exception(error_);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    const std::exception_ptr& Error() const { return error_; }
    std::string ErrorText() const { return error_ ? ExceptionText(error_) : std::string(); }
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
    Outcome() requires std::default_initializable<T> : value_(T{}) {}
    static Outcome Success(T value) { return Outcome(std::move(value)); }
    static Outcome Failure(std::exception_ptr error) { return Outcome(std::move(error), 0); }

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

namespace Tasks {

template <typename T>
requires(!std::is_void_v<T>) Task<Outcome<T>> Settle(Task<T> task) {
    std::exception_ptr error;
    try {
        T value = co_await task;
        co_return Outcome<T>::Success(std::move(value));
    } catch (...) {
        error = std::current_exception();
    }
    co_return Outcome<T>::Failure(error);
}

inline Task<Outcome<void>> Settle(Task<void> task) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    co_return error ? Outcome<void>::Failure(error) : Outcome<void>::Success();
}

} // namespace Tasks

} // namespace core
