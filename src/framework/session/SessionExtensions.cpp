/*
 * Turns the SDK's callback operations into awaitable tasks. A call makes a completion source,
 * gives the SDK callbacks that complete it, and returns its task. Success sets the value, while a
 * failure code becomes a SondelSessionException, so a failed login throws here where
 * SessionAdapter's task form gives false. Login, register and restore go through one helper, as
 * their success callback carries no value.
 */
#include "framework/session/SessionExtensions.h"

#include <exception>
#include <functional>

#include "core/tasks/TaskCompletionSource.h"
#include "framework/sondel/Player.h"

namespace framework {
namespace {

// Shared, because the callbacks must keep the source alive until the SDK answers, which can be
// after the function that started the operation has returned.
template <typename T> using Source = std::shared_ptr<core::TaskCompletionSource<T>>;

template <typename T> Sondel::Session::FailureCallback Fail(const Source<T>& source) {
    // Captures the pointer by value; a captured reference would dangle once the starting function
    // returns.
    return [source](Sondel::Session::ErrorCode code) {
        source->TrySetException(std::make_exception_ptr(SondelSessionException(code)));
    };
}

// Runs the callback operation; one that throws at once ends the task with that exception.
template <typename T> core::Task<T> Run(const Source<T>& source, const std::function<void()>& start) {
    // An operation that throws may never invoke a callback, and without this catch the exception
    // would escape to the caller instead of ending the task.
    try {
        start();
    } catch (...) {
        source->TrySetException(std::current_exception());
    }
    // Fetched after start(), so an operation that calls back at once hands the caller a task that
    // is already complete.
    return source->GetTask();
}

// The task gives true or ends with an exception; nothing here sets false.
core::Task<bool> NewSession(const std::function<void(Sondel::Session::NewSessionSuccessCallback,
                                                     Sondel::Session::FailureCallback)>& operation) {
    auto source = std::make_shared<core::TaskCompletionSource<bool>>();
    // The outer lambda may capture by reference because Run calls it before returning. The inner
    // callback can be invoked later, so it holds its own copy of source.
    return Run<bool>(source, [&] { operation([source] { source->TrySetResult(true); }, Fail(source)); });
}

} // namespace

core::Task<std::string> SessionExtensions::FindPlayerAsync(const std::shared_ptr<Sondel::Session>& session,
                                                           Sondel::NetworkCredentials credentials) {
    auto source = std::make_shared<core::TaskCompletionSource<std::string>>();
    // Runs inside this call, while session and credentials still exist, and runs once, so the
    // credentials can be moved into the SDK call.
    return Run<std::string>(source, [&] {
        session->FindPlayer(
            std::move(credentials), [source](const std::string& id) { source->TrySetResult(id); },
            Fail(source));
    });
}

core::Task<std::map<std::string, std::shared_ptr<Sondel::Player>>>
SessionExtensions::FindPlayersAsync(const std::shared_ptr<Sondel::Session>& session,
                                    Sondel::Session::IdType type, std::vector<std::string> ids) {
    using Players = std::map<std::string, std::shared_ptr<Sondel::Player>>;
    auto source = std::make_shared<core::TaskCompletionSource<Players>>();
    return Run<Players>(source, [&] {
        // The ids are moved away by this call, so the lambda must not be started a second time.
        session->FindPlayers(
            type, std::move(ids), [source](const Players& players) { source->TrySetResult(players); },
            Fail(source));
    });
}

core::Task<bool> SessionExtensions::LoginAsync(const std::shared_ptr<Sondel::Session>& session,
                                               Sondel::NetworkCredentials credentials) {
    // ok and fail are the two callbacks NewSession prepared. The credentials are moved out, which
    // relies on the operation being started once.
    return NewSession([&](auto ok, auto fail) { session->Login(std::move(credentials), ok, fail); });
}

core::Task<bool> SessionExtensions::RegisterPlayerAsync(const std::shared_ptr<Sondel::Session>& session) {
    return NewSession([&](auto ok, auto fail) { session->RegisterPlayer(ok, fail); });
}

core::Task<bool> SessionExtensions::RestoreAsync(const std::shared_ptr<Sondel::Session>& session) {
    return NewSession([&](auto ok, auto fail) { session->Restore(ok, fail); });
}

core::Task<bool> SessionExtensions::RestoreAsync(const std::shared_ptr<Sondel::Session>& session,
                                                 std::string refreshToken) {
    // Same pattern as LoginAsync, with the refresh token moved into the SDK's one-argument
    // restore.
    return NewSession([&](auto ok, auto fail) { session->Restore(std::move(refreshToken), ok, fail); });
}

core::Task<Sondel::AccessToken>
SessionExtensions::UpdateAccessTokenAsync(const std::shared_ptr<Sondel::Session>& session) {
    auto source = std::make_shared<core::TaskCompletionSource<Sondel::AccessToken>>();
    // Gives the token the SDK passes to the callback, whereas SessionAdapter reads it back from
    // the session after the refresh.
    return Run<Sondel::AccessToken>(source, [&] {
        session->UpdateAccessToken(
            [source](const Sondel::AccessToken& token) { source->TrySetResult(token); }, Fail(source));
    });
}

} // namespace framework
