/*
 * Splits access to a session into two interfaces. One takes success and failure callbacks and adds
 * direct getters, the other gives awaitable tasks for lookups, logins, restores and the token
 * refresh. SessionAdapter implements both over one session, so a login made through one form is
 * seen through the other. The two are unrelated types: code that holds the callback interface
 * needs a cast or the concrete class to reach the tasks.
 */
#pragma once
// The framework's view of the parent SDK's session: every call forwards to the same-named operation of
// Sondel::Session; GetAdapter() hands out the session itself for the services that need it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "framework/session/IPlayerAdapter.h"
#include "framework/sondel/Session.h"

namespace framework {

class ISessionAdapter {
public:
    virtual ~ISessionAdapter() = default;

    virtual bool IsAlive() const = 0;
    // Returned by reference, as GetParams() is: copy the value if it must outlast the session.
    virtual const Sondel::RemoteConfig& RemoteConfig() const = 0;
    // Registering, logging in and restoring share one success callback type. It carries no value,
    // so read the outcome from the session's getters afterwards.
    virtual void RegisterPlayer(Sondel::Session::NewSessionSuccessCallback onSuccess,
                                Sondel::Session::FailureCallback onFailure) = 0;
    virtual void Login(Sondel::NetworkCredentials credentials,
                       Sondel::Session::NewSessionSuccessCallback onSuccess,
                       Sondel::Session::FailureCallback onFailure) = 0;
    virtual void Restore(Sondel::Session::NewSessionSuccessCallback onSuccess,
                         Sondel::Session::FailureCallback onFailure) = 0;
    // Uses the refresh token the caller supplies; the overload above leaves its source to the SDK.
    virtual void Restore(std::string refreshToken, Sondel::Session::NewSessionSuccessCallback onSuccess,
                         Sondel::Session::FailureCallback onFailure) = 0;
    virtual void SetAttachRequestedCallback(Sondel::Session::AttachRequestedCallback callback) = 0;
    virtual bool Attach(const std::string& payload) = 0;
    virtual std::string GetEncodedAppEnv() const = 0;
    virtual std::uint64_t GetSessionId() const = 0;
    // An empty optional stands for no token. GetAccessTokenString() flattens that case to an empty
    // string.
    virtual std::optional<Sondel::AccessToken> GetAccessToken() const = 0;
    virtual std::string GetRefreshToken() const = 0;
    // A new adapter around the session's current player (null without a player).
    virtual std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const = 0;
    // One identifier type applies to the whole list, so ids of different types need separate
    // calls.
    virtual void FindPlayers(Sondel::Session::IdType type, std::vector<std::string> ids,
                             Sondel::Session::FindPlayersSuccessCallback onSuccess,
                             Sondel::Session::FailureCallback onFailure) = 0;
    virtual void FindPlayer(Sondel::NetworkCredentials credentials,
                            Sondel::Session::FindPlayerSuccessCallback onSuccess,
                            Sondel::Session::FailureCallback onFailure) = 0;
    virtual void UpdateAccessToken(Sondel::Session::UpdateAccessTokenCallback onSuccess,
                                   Sondel::Session::FailureCallback onFailure) = 0;
    virtual std::vector<std::string> GetRequestHeaders() const = 0;
    virtual std::string GetAccessTokenString() const = 0;
    virtual const Sondel::IdentitySessionParameters& GetParams() const = 0;
    // Nothing when there is no player.
    virtual std::optional<std::string> GetAccountId() const = 0;
    virtual void SetProfileField(const std::string& field, core::Json value) = 0;
    virtual void SetProfileFields(const core::Json& data) = 0;
    virtual void ClearProfileFields() = 0;
    virtual std::int64_t GetTime() const = 0;
    virtual std::string GetEnvironment(const Sondel::IdentitySessionParameters& sessionParams) const = 0;
    // Shares ownership of the very session this adapter forwards to, so changes made on it show up
    // here as well.
    virtual std::shared_ptr<Sondel::Session> GetAdapter() const = 0;
    virtual std::shared_ptr<const Sondel::Session::FailureDetails> GetFailureDetails() const = 0;
    virtual std::string GetProfileFieldsAsJsonString() const = 0;
};

// The task forms over the SDK's task operations.
class IAsyncSessionAdapter {
public:
    virtual ~IAsyncSessionAdapter() = default;
    // Empty when the SDK reports an unsuccessful lookup. An exception stored in the SDK's result
    // is rethrown to whoever awaits the task.
    virtual core::Task<std::optional<std::string>>
    FindPlayerAsync(Sondel::NetworkCredentials credentials) = 0;
    // An empty optional means the lookup failed, which is different from a map without entries.
    virtual core::Task<std::optional<std::map<std::string, std::shared_ptr<Sondel::Player>>>>
    FindPlayersAsync(Sondel::Session::IdType type, std::vector<std::string> ids) = 0;
    // False means the SDK reported failure without an exception; the same holds for the register
    // and restore tasks.
    virtual core::Task<bool> LoginAsync(Sondel::NetworkCredentials credentials) = 0;
    virtual core::Task<bool> RegisterPlayerAsync() = 0;
    virtual core::Task<bool> RestoreAsync() = 0;
    virtual core::Task<bool> RestoreAsync(std::string refreshToken) = 0;
    // After a successful refresh this is the token the session then holds; after an unsuccessful
    // one it is empty.
    virtual core::Task<std::optional<Sondel::AccessToken>> UpdateAccessTokenAsync() = 0;
};

} // namespace framework
