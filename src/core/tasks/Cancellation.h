#pragma once
// Cooperative cancellation: a source cancels, tokens observe. Callbacks registered on a token run
// synchronously, in registration order, when the source is cancelled (at once if it already was).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& what) : std::runtime_error(what) {}
};

class TimeoutException : public std::runtime_error {
public:
    TimeoutException() : std::runtime_error("The operation has timed out.") {}
    explicit TimeoutException(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
struct CancellationState;
}

// Unregisters its callback when disposed or destroyed. Move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    CancellationToken() = default; // the token that never cancels
    static CancellationToken None() { return {}; }
    // A token that is already cancelled.
    static CancellationToken Canceled();

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs `callback` when the token is cancelled; at once when it already is.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// A handle: copies share one source (as the game's reference semantics expect).
class CancellationTokenSource {
public:
    CancellationTokenSource();
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const;
    void Cancel();
    // Cancels after `seconds` on the loop's clock (scaled unless told otherwise).
    void CancelAfter(double seconds, bool ignoreTimeScale = false);
    // Drops the links to parent tokens and any pending CancelAfter; the token keeps its current state.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace core
