/*
 * Carries out session calls on the SDK session in two styles. The callback forms move their
 * arguments on and leave the outcome to the SDK. The task forms await the SDK's result and sort it
 * three ways: a stored exception is rethrown, an unsuccessful result becomes false or an empty
 * optional, and a success gives the value. Login, register and restore share one helper for this,
 * since they differ just in the SDK call that starts them.
 */
#include "framework/session/SessionAdapter.h"

#include <exception>

#include "framework/session/PlayerAdapter.h"
#include "framework/sondel/Player.h"

namespace framework {
namespace {

// The SDK reports a fault of its task inside the result.
void ThrowIfFaulted(const Sondel::OperationResult& result) {
    // A null pointer here means no fault. The test is required, since std::rethrow_exception must
    // not be given a null pointer.
    if (result.Exception) std::rethrow_exception(result.Exception);
}

// Takes the task by value, so it lives in the coroutine frame until the await is over.
core::Task<bool> Succeeded(core::Task<Sondel::Session::LoginResult> task) {
    auto result = co_await task;
    // Must come before the success flag is read; otherwise a fault would end as a plain false and
    // its exception would be lost.
    ThrowIfFaulted(result);
    co_return result.IsSuccessful();
}

} // namespace

void SessionAdapter::RegisterPlayer(Sondel::Session::NewSessionSuccessCallback onSuccess,
                                    Sondel::Session::FailureCallback onFailure) {
    session_->RegisterPlayer(std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::Login(Sondel::NetworkCredentials credentials,
                           Sondel::Session::NewSessionSuccessCallback onSuccess,
                           Sondel::Session::FailureCallback onFailure) {
    session_->Login(std::move(credentials), std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::Restore(Sondel::Session::NewSessionSuccessCallback onSuccess,
                             Sondel::Session::FailureCallback onFailure) {
    session_->Restore(std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::Restore(std::string refreshToken, Sondel::Session::NewSessionSuccessCallback onSuccess,
                             Sondel::Session::FailureCallback onFailure) {
    session_->Restore(std::move(refreshToken), std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::SetAttachRequestedCallback(Sondel::Session::AttachRequestedCallback callback) {
    session_->SetAttachRequestedCallback(std::move(callback));
}

std::shared_ptr<IPlayerAdapter> SessionAdapter::GetCurrentPlayer() const {
    auto player = session_->GetCurrentPlayer();
    // PlayerAdapter dereferences its player without a check, so a missing player is passed on as a
    // null adapter instead of being wrapped.
    if (!player) return nullptr;
    return std::make_shared<PlayerAdapter>(std::move(player));
}

void SessionAdapter::FindPlayers(Sondel::Session::IdType type, std::vector<std::string> ids,
                                 Sondel::Session::FindPlayersSuccessCallback onSuccess,
                                 Sondel::Session::FailureCallback onFailure) {
    session_->FindPlayers(type, std::move(ids), std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::FindPlayer(Sondel::NetworkCredentials credentials,
                                Sondel::Session::FindPlayerSuccessCallback onSuccess,
                                Sondel::Session::FailureCallback onFailure) {
    session_->FindPlayer(std::move(credentials), std::move(onSuccess), std::move(onFailure));
}

void SessionAdapter::UpdateAccessToken(Sondel::Session::UpdateAccessTokenCallback onSuccess,
                                       Sondel::Session::FailureCallback onFailure) {
    session_->UpdateAccessToken(std::move(onSuccess), std::move(onFailure));
}

std::string SessionAdapter::GetAccessTokenString() const {
    auto token = session_->GetAccessToken();
    // A missing token and a token with empty text look the same to the caller; GetAccessToken()
    // tells them apart.
    return token ? token->Token : std::string();
}

void SessionAdapter::SetProfileField(const std::string& field, core::Json value) {
    session_->SetProfileField(field, std::move(value));
}

core::Task<std::optional<std::string>>
SessionAdapter::FindPlayerAsync(Sondel::NetworkCredentials credentials) {
    auto task = session_->FindPlayerAsync(std::move(credentials));
    auto result = co_await task;
    ThrowIfFaulted(result);
    // Reports an unsuccessful lookup without an exception and keeps PlayerId from being taken out
    // of a failed result.
    if (!result.IsSuccessful()) co_return std::nullopt;
    co_return result.PlayerId;
}

core::Task<std::optional<std::map<std::string, std::shared_ptr<Sondel::Player>>>>
SessionAdapter::FindPlayersAsync(Sondel::Session::IdType type, std::vector<std::string> ids) {
    auto task = session_->FindPlayersAsync(type, std::move(ids));
    auto result = co_await task;
    ThrowIfFaulted(result);
    // Keeps a failed lookup distinct from a successful one whose map is empty.
    if (!result.IsSuccessful()) co_return std::nullopt;
    co_return result.Players;
}

core::Task<bool> SessionAdapter::LoginAsync(Sondel::NetworkCredentials credentials) {
    // This is not a coroutine: the SDK call is made before the function returns, and an exception
    // thrown by that call itself leaves here directly instead of through the task.
    return Succeeded(session_->LoginAsync(std::move(credentials)));
}

core::Task<bool> SessionAdapter::RegisterPlayerAsync() {
    return Succeeded(session_->RegisterPlayerAsync());
}

core::Task<bool> SessionAdapter::RestoreAsync() {
    return Succeeded(session_->RestoreAsync());
}

core::Task<bool> SessionAdapter::RestoreAsync(std::string refreshToken) {
    return Succeeded(session_->RestoreAsync(std::move(refreshToken)));
}

core::Task<std::optional<Sondel::AccessToken>> SessionAdapter::UpdateAccessTokenAsync() {
    auto task = session_->UpdateAccessTokenAsync();
    auto result = co_await task;
    ThrowIfFaulted(result);
    if (!result.IsSuccessful()) co_return std::nullopt;
    // The result serves for its status alone; the token is read from the session after the await.
    // If the session holds no token then, the optional is empty even though the refresh succeeded.
    co_return session_->GetAccessToken();
}

} // namespace framework
