#pragma once
// The SDK's login session with the parent firm's backend: registration, restore from the stored
// refresh token, login with a network account, the access token, the current player, the backend
// clock and the analytics profile fields. Every operation comes in a callback form and a task form.
//
// Callback forms: exactly one callback runs, on the loop's thread (at once when the outcome is known
// at once, for example without network). A failure callback can read GetFailureDetails() while it
// runs. Exceptions thrown by the callbacks are caught and logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/sondel/DateTimeOffset.h"
#include "framework/sondel/IdentitySessionParameters.h"
#include "framework/sondel/OperationResult.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class Player;

struct AccessToken {
    std::string Token; // never logged
    DateTimeOffset Expiry = DateTimeOffsetMinValue;
};

// A network account (Facebook, Game Center, ...) and the proof of holding it.
struct NetworkCredentials {
    std::string Network;
    std::string Id;
    std::string Token; // never logged
};

// What the backend's login answer carries beyond the login itself.
class RemoteConfig {
public:
    const core::Json& Values() const { return values_; }
    bool Has(std::string_view key) const { return values_.contains(key); }
    // Null when absent.
    core::Json Get(std::string_view key) const;
    void Replace(core::Json values) { values_ = std::move(values); }

private:
    core::Json values_ = core::Json::object();
};

class Session : public SondelService {
public:
    enum class InitStatus { NotInitialized = 0, Initializing = 1, Initialized = 2 };

    enum class ErrorCode {
        None = 0,
        ErrorInvalidParameters = 1,
        ErrorPlayerNotFound = 2,
        ErrorPlayerDeleted = 3,
        ErrorNotAvailable = 4,
        ErrorNetworkFailure = 5,
        ErrorSessionAlreadyInitialized = 6,
        ErrorBanned = 7,
        ErrorAppDisabled = 8,
        ErrorOtherReason = 9,
    };

    enum class IdType { PlayerId = 0, FacebookId = 1, GameCenterId = 2, DummyId = 3 };

    // Built from a failed response's status and body.
    struct FailureDetails {
        Sondel::Session::ErrorCode ErrorCode = Sondel::Session::ErrorCode::None;
        std::string Message;
        std::string ReasonCode;
        // The end of a ban: the maximum value for a permanent one, the minimum when no end is known.
        DateTimeOffset BannedUntil = DateTimeOffsetMinValue;
        std::string PlayerId;
        std::string CustomerId;

        static FailureDetails FromResponse(long statusCode, std::string_view body);
    };

    // The error code of a failed response's HTTP status.
    static ErrorCode ErrorCodeForStatus(long statusCode);

    using NewSessionSuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(ErrorCode)>;
    using UpdateAccessTokenCallback = std::function<void(const AccessToken&)>;
    using FindPlayersSuccessCallback =
        std::function<void(const std::map<std::string, std::shared_ptr<Player>>&)>;
    using FindPlayerSuccessCallback = std::function<void(const std::string&)>;
    using AttachRequestedCallback = std::function<void(const std::string&)>;

    // Results of the task forms. A result is successful without an exception and without an error code.
    class LoginResult : public OperationResult {
    public:
        ErrorCode Code = ErrorCode::None;
        std::shared_ptr<FailureDetails> Details; // set on failure
        bool IsSuccessful() const override {
            return OperationResult::IsSuccessful() && Code == ErrorCode::None;
        }
    };
    class UpdateAccessTokenResult : public LoginResult {
    public:
        std::optional<Sondel::AccessToken> Token;
    };
    class FindPlayersResult : public LoginResult {
    public:
        std::map<std::string, std::shared_ptr<Player>> Players;
    };
    class FindPlayerResult : public LoginResult {
    public:
        std::string PlayerId;
    };

    // Throws InvalidOperationException when the SDK is not initialized.
    explicit Session(IdentitySessionParameters sessionParams);
    ~Session() override;

    // ---- callback forms (ArgumentNullException for a missing callback, ObjectDisposedException after
    // Dispose)
    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Restore(std::string refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
    void Login(NetworkCredentials credentials, NewSessionSuccessCallback onSuccess,
               FailureCallback onFailure);
    void FindPlayers(IdType type, std::vector<std::string> ids, FindPlayersSuccessCallback onSuccess,
                     FailureCallback onFailure);
    void FindPlayer(NetworkCredentials credentials, FindPlayerSuccessCallback onSuccess,
                    FailureCallback onFailure);
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure);

    // ---- task forms
    core::Task<LoginResult> RegisterPlayerAsync(core::CancellationToken token = {});
    core::Task<LoginResult> RestoreAsync(core::CancellationToken token = {});
    core::Task<LoginResult> RestoreAsync(std::string refreshToken, core::CancellationToken token = {});
    core::Task<LoginResult> LoginAsync(NetworkCredentials credentials, core::CancellationToken token = {});
    core::Task<FindPlayersResult> FindPlayersAsync(IdType type, std::vector<std::string> ids,
                                                   core::CancellationToken token = {});
    core::Task<FindPlayerResult> FindPlayerAsync(NetworkCredentials credentials,
                                                 core::CancellationToken token = {});
    core::Task<UpdateAccessTokenResult> UpdateAccessTokenAsync(core::CancellationToken token = {});

    // Takes a session handed over as a login answer's JSON. Returns whether it was taken.
    bool Attach(const std::string& payload);
    void SetAttachRequestedCallback(AttachRequestedCallback callback);

    // A refresh token is stored (also one left by the firm's older framework).
    static bool HasRestorableSession();

    // The details of the failure being reported; null outside a failure callback.
    std::shared_ptr<const FailureDetails> GetFailureDetails() const;
    // The current player's id; nothing without a player.
    std::optional<std::string> GetAccountId() const;
    std::shared_ptr<Player> GetCurrentPlayer() const;
    bool IsAlive() const { return !IsDisposed(); }
    std::optional<Sondel::AccessToken> GetAccessToken() const;
    std::string GetRefreshToken() const;
    std::uint64_t GetSessionId() const;
    std::string GetEncodedAppEnv() const;
    const IdentitySessionParameters& GetParams() const;
    InitStatus GetInitStatus() const;
    const Sondel::RemoteConfig& RemoteConfig() const;
    bool IsRemoteLoggingEnabled() const;
    // "Halvo-Access-Token: <token>" when there is one, then "Halvo-App-Env: <encoded environment>".
    std::vector<std::string> GetRequestHeaders() const;

    // The backend clock in whole seconds since the Unix epoch; 0 until a login answer with a valid time
    // signature has come in this process.
    static std::int64_t GetTime();
    // The environment text the SDK sends for these parameters.
    static std::string GetEnvironment(const IdentitySessionParameters& sessionParams);

    void SetProfileField(const std::string& field, core::Json value);
    void SetProfileFields(const core::Json& data);
    // "{}" when there are none.
    std::string GetProfileFieldsAsJsonString() const;
    void ClearProfileFields();

    // Shared with the session's requests and its players (defined in SessionState.h).
    struct State;
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

const char* ToString(Session::ErrorCode code);

} // namespace Sondel
