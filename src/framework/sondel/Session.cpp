/*
 * Signs a player in to the backend, refreshes the tokens, looks up players and holds the state
 * that results. The callback methods check their arguments and hand the matching Async task to
 * ContinueWith; the tasks are coroutines over a shared State, which therefore outlives the Session
 * object while a request runs. Requests go out through SendIdentity, and login answers, refresh
 * answers and attached payloads are taken in by ApplyLogin. The status goes from NotInitialized
 * through Initializing to Initialized, which keeps a second sign-in from starting during the
 * first. Updating the access token needs an initialized session with a refresh token.
 */
#include "framework/sondel/Session.h"

#include <algorithm>
#include <atomic>

#include "core/context/ProcessContext.h"
#include "core/errors/KillPoint.h"
#include "core/time/DeviceClock.h"
#include "engine/app/Application.h"
#include "framework/sondel/Player.h"
#include "framework/sondel/SessionAnswers.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/SondelSDK.h"
#include "framework/sondel/native/Registry.h"
#include "services/crypto/Crypto.h"
#include "services/sondel/SondelSignature.h"

namespace Sondel {
namespace {

constexpr const char* kTag = "Session";
constexpr const char* kRegistrySection = "session";
constexpr const char* kRefreshTokenKey = "refreshToken";
// The older place of the refresh token is only read here; new tokens are written to the "session"
// section.
constexpr const char* kLegacySection = "IdentitySession";
constexpr const char* kLegacyRefreshTokenKey = "CurrentPlayerRefreshToken";

// One backend time reference for the process context: backend milliseconds minus device uptime
// milliseconds (0: no backend time yet).
struct BackendTime {
    std::atomic<std::int64_t> referenceMs{0};
};
// The reference belongs to the process context, not to a session, so sessions in one context share
// the same backend clock.
std::atomic<std::int64_t>& TimeReferenceMs() {
    return core::ProcessContext::Current().Get<BackendTime>().referenceMs;
}

std::int64_t UptimeMs() {
    return core::DeviceClock::Current().uptimeMilliseconds();
}

// This is the device's wall clock, which the user can change. It serves for token expiry, while
// GetTime builds on uptime.
DateTimeOffset NowUtc() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(core::DeviceClock::Current().utcNow());
}

int UtcOffsetSeconds() {
    return core::DeviceClock::Current().utcOffsetSeconds();
}

// The id is made on first use and then read back from the registry, so that the backend keeps
// seeing the same installation. The hex letters are raised to upper case before storing: "3fa9"
// becomes "3FA9".
std::string InstallationId() {
    std::string id = Native::Registry::Get("app", "installationId");
    if (!id.empty()) return id;
    id = services::crypto::NewGuid();
    for (char& c : id)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    Native::Registry::Set("app", "installationId", id);
    return id;
}

// The older place counts only when the newer one is empty, so a token stored by ApplyLogin wins
// over a leftover one.
std::string StoredRefreshToken() {
    std::string token = Native::Registry::Get(kRegistrySection, kRefreshTokenKey);
    if (token.empty()) token = Native::Registry::Get(kLegacySection, kLegacyRefreshTokenKey);
    return token;
}

template <typename F> bool Present(const F& f) {
    return static_cast<bool>(f);
}

// Takes the signed backend time of a login or refresh answer.
void ApplyTime(const Session::State& state, const detail::LoginAnswer& answer) {
    // An answer without a time leaves the earlier reference as it is.
    if (!answer.timeSeconds) return;
    // The signature is checked over the decimal text of the seconds, so the number must be written
    // out just as it was signed, without padding or unit.
    const std::string text = std::to_string(*answer.timeSeconds);
    if (!services::VerifySondelSignature(state.params.ClientSecret, text, answer.timeSignature)) {
        Native::Logger::LogWarning(kTag, "The backend time came without a valid signature; ignored");
        return;
    }
    // With 1700000000 s from the backend at an uptime of 50000 ms, the reference is 1699999950000.
    // Ten seconds later the uptime is 60000 ms and GetTime gives 1700000010.
    TimeReferenceMs() = *answer.timeSeconds * 1000 - UptimeMs();
}

// The common part of register, refresh and login. It sends the signed environment and no access
// token, and leaves the move to Initialized to ApplyLogin.
core::Task<Session::LoginResult> Identity(std::shared_ptr<Session::State> state, std::string path,
                                          core::Json body, core::CancellationToken token) {
    // The callers have already set the status, so this is Initializing for a first sign-in and
    // Initialized for a login on a running session.
    const auto before = state->status;
    // "session-register-…", "session-refresh-…", "session-login-…": where the crash tests stop the game.
    const std::string step = "session-" + path.substr(path.find('/') + 1);
    auto sending = detail::SendIdentity(state, "POST", path, std::move(body), true, false, token);
    const engine::WebResponse response = co_await sending;
    core::KillPoint(step + "-answered");
    if (!response.IsSuccess()) {
        // A failed login on a running session leaves that session usable; a failed first sign-in
        // goes back to NotInitialized so that it can be tried again.
        state->status =
            before == Session::InitStatus::Initialized ? before : Session::InitStatus::NotInitialized;
        co_return detail::FailedResult(response);
    }
    // The backend said yes but the answer may still be unreadable. The status is put back by the
    // same rule as above, since ApplyLogin did not touch it.
    if (auto problem = detail::ApplyLogin(state, response.body)) {
        state->status =
            before == Session::InitStatus::Initialized ? before : Session::InitStatus::NotInitialized;
        Native::Logger::LogError(kTag, *problem);
        co_return detail::BrokenResult(*problem);
    }
    // Here the new refresh token, if the answer had one, has been handed to the registry; at the
    // stop above it had not.
    core::KillPoint(step + "-stored");
    co_return Session::LoginResult{};
}

// Being initialized already is reported as a failed result, not thrown, and it leaves the running
// session alone.
core::Task<Session::LoginResult> RegisterTask(std::shared_ptr<Session::State> state,
                                              core::CancellationToken token) {
    if (state->status != Session::InitStatus::NotInitialized) {
        co_return detail::FailedResult(Session::ErrorCode::ErrorSessionAlreadyInitialized,
                                       "The session is already initialized");
    }
    // Set before the request is awaited, so a second sign-in that comes while this one is under
    // way is turned away.
    state->status = Session::InitStatus::Initializing;
    auto login = Identity(state, "sessions/register", core::Json{{"includeSdkConfiguration", true}}, token);
    auto result = co_await login;
    co_return result;
}

core::Task<Session::LoginResult> RestoreTask(std::shared_ptr<Session::State> state, std::string refreshToken,
                                             core::CancellationToken token) {
    if (state->status != Session::InitStatus::NotInitialized) {
        co_return detail::FailedResult(Session::ErrorCode::ErrorSessionAlreadyInitialized,
                                       "The session is already initialized");
    }
    // Checked before the status changes: an empty token sends nothing and leaves the session free
    // for a register or login.
    if (refreshToken.empty()) {
        const std::string reason = "Unable to restore player: refresh token is null or empty";
        Native::Logger::LogWarning(kTag, reason);
        co_return detail::FailedResult(Session::ErrorCode::ErrorOtherReason, reason);
    }
    state->status = Session::InitStatus::Initializing;
    core::Json body{{"refreshToken", refreshToken}, {"includeSdkConfiguration", true}};
    auto login = Identity(state, "sessions/refresh", std::move(body), token);
    auto result = co_await login;
    co_return result;
}

// Unlike register and restore, a login is also allowed on an initialized session, for example to
// change the player. Only one that comes during Initializing is refused.
core::Task<Session::LoginResult> LoginTask(std::shared_ptr<Session::State> state,
                                           NetworkCredentials credentials, core::CancellationToken token) {
    if (state->status == Session::InitStatus::Initializing) {
        co_return detail::FailedResult(Session::ErrorCode::ErrorSessionAlreadyInitialized,
                                       "A login is already running");
    }
    // An initialized session keeps its status during the request, so its token and player stay in
    // use until the answer is applied.
    if (state->status == Session::InitStatus::NotInitialized)
        state->status = Session::InitStatus::Initializing;
    core::Json body{
        {"includeSdkConfiguration", true},
        {"credentials",
         {{"network", credentials.Network}, {"id", credentials.Id}, {"token", credentials.Token}}}};
    auto login = Identity(state, "sessions/login", std::move(body), token);
    auto result = co_await login;
    co_return result;
}

// Trades the stored refresh token for a new access token. The status is not touched on failure, so
// a refused update leaves the session initialized with its old token.
core::Task<Session::UpdateAccessTokenResult> UpdateTokenTask(std::shared_ptr<Session::State> state,
                                                             core::CancellationToken token) {
    Session::UpdateAccessTokenResult result;
    if (state->status != Session::InitStatus::Initialized || state->refreshToken.empty()) {
        // Assigns only the LoginResult part of the larger result; Token keeps the value it was
        // constructed with. The tasks below fill in their failures the same way.
        static_cast<Session::LoginResult&>(result) =
            detail::FailedResult(Session::ErrorCode::ErrorOtherReason, "There is no session to update");
        co_return result;
    }
    core::Json body{{"refreshToken", state->refreshToken}, {"includeSdkConfiguration", false}};
    auto sending =
        detail::SendIdentity(state, "POST", "sessions/refresh", std::move(body), true, false, token);
    const engine::WebResponse response = co_await sending;
    if (!response.IsSuccess()) {
        static_cast<Session::LoginResult&>(result) = detail::FailedResult(response);
        co_return result;
    }
    // The same path as a sign-in, so the update also takes over a new refresh token, player record
    // or backend time when the answer holds them.
    if (auto problem = detail::ApplyLogin(state, response.body)) {
        Native::Logger::LogError(kTag, *problem);
        static_cast<Session::LoginResult&>(result) = detail::BrokenResult(*problem);
        co_return result;
    }
    // ApplyLogin has just stored the new token, so the result and the session agree.
    result.Token = state->accessToken;
    co_return result;
}

core::Task<Session::FindPlayersResult> FindPlayersTask(std::shared_ptr<Session::State> state,
                                                       Session::IdType type, std::vector<std::string> ids,
                                                       core::CancellationToken token) {
    Session::FindPlayersResult result;
    // The id type travels as the number of its enum value, so renumbering IdType would change what
    // the backend is asked.
    core::Json body{{"type", static_cast<int>(type)}, {"ids", ids}};
    auto sending = detail::SendIdentity(state, "POST", "players/find", std::move(body), false, true, token);
    const engine::WebResponse response = co_await sending;
    if (!response.IsSuccess()) {
        static_cast<Session::LoginResult&>(result) = detail::FailedResult(response);
        co_return result;
    }
    auto parsed = core::ParseJson(response.body);
    // A missing "players" reads as null and is refused. An empty object passes and gives a
    // successful result without players.
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["players"].is_object()) {
        static_cast<Session::LoginResult&>(result) =
            detail::BrokenResult("The players answer is not readable");
        co_return result;
    }
    for (auto it = (*parsed.value)["players"].begin(); it != (*parsed.value)["players"].end(); ++it) {
        // Entries that MakePlayer refuses, such as null or a record without an id, are left out.
        // The result may therefore hold fewer players than ids were asked for, and a caller must
        // look up each key before using it.
        if (auto player = detail::MakePlayer(state, it.value())) result.Players[it.key()] = std::move(player);
    }
    co_return result;
}

// Yields only the id of the player behind the credentials. The session's own player and tokens do
// not change.
core::Task<Session::FindPlayerResult> FindPlayerTask(std::shared_ptr<Session::State> state,
                                                     NetworkCredentials credentials,
                                                     core::CancellationToken token) {
    Session::FindPlayerResult result;
    core::Json body{
        {"credentials",
         {{"network", credentials.Network}, {"id", credentials.Id}, {"token", credentials.Token}}}};
    auto sending =
        detail::SendIdentity(state, "POST", "players/findOne", std::move(body), false, true, token);
    const engine::WebResponse response = co_await sending;
    if (!response.IsSuccess()) {
        static_cast<Session::LoginResult&>(result) = detail::FailedResult(response);
        co_return result;
    }
    auto parsed = core::ParseJson(response.body);
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["playerId"].is_string()) {
        static_cast<Session::LoginResult&>(result) =
            detail::BrokenResult("The player answer is not readable");
        co_return result;
    }
    result.PlayerId = (*parsed.value)["playerId"].get<std::string>();
    co_return result;
}

// Fits a callback without arguments to the shape ContinueWith expects, dropping the result.
std::function<void(const Session::LoginResult&)> IgnoreResult(Session::NewSessionSuccessCallback onSuccess) {
    return [onSuccess = std::move(onSuccess)](const Session::LoginResult&) { onSuccess(); };
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

namespace detail {

// Keeps letters, digits and the four marks "-", "_", "." and "~", and writes other bytes as a
// percent sign and two hex digits. It works on bytes, not characters, so a two-byte UTF-8 letter
// turns into two escapes: C3 A9 gives "%C3%A9".
std::string EscapePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: with a signed char, a byte from 0x80 up would be negative and
    // index outside the hex table.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high four bits come first, then the low four: a slash, 0x2F, gives "2" and "F".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// The client id is escaped here but the path is appended as given, so callers must escape the
// variable parts of it themselves. With client id "my app", service "session", version "1" and
// path "players/find", the part after the server is "/session/1/apps/my%20app/players/find".
std::string ServiceUrl(const IdentitySessionParameters& params, std::string_view service,
                       std::string_view version, std::string_view path) {
    std::string base = params.ServerUrl;
    // Trailing slashes go first, so that the join below puts exactly one between server and
    // service.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(service) + "/" + std::string(version) + "/apps/" +
           EscapePathSegment(params.ClientId) + "/" + std::string(path);
}

// An empty access token adds no header, and a null body leaves the request without content; an
// empty object would still be sent as "{}".
engine::WebRequest JsonRequest(std::string method, std::string url, const core::Json& body,
                               const std::string& accessToken) {
    engine::WebRequest request(std::move(method), std::move(url));
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.Header("Content-Type", "application/json");
    request.Header(SondelSDK::VersionHeader, SondelSDK::Version);
    if (!accessToken.empty()) request.Header("Halvo-Access-Token", accessToken);
    if (!body.is_null()) request.body = core::WriteJson(body);
    return request;
}

// Builds the payload, sends it and waits for the answer. HTTP and network failures come back in
// the response for the caller to judge, while a cancelled request is thrown.
core::Task<engine::WebResponse> SendIdentity(std::shared_ptr<Session::State> state, std::string method,
                                             std::string path, core::Json body, bool withEnvironment,
                                             bool withAccessToken, core::CancellationToken token) {
    core::Json payload = core::Json::object();
    if (withEnvironment) {
        // One string feeds both the encoding and the signature. Building it twice could give two
        // texts, as the UTC offset in it can change between the calls.
        const std::string environment = Session::GetEnvironment(state->params);
        state->encodedEnv = services::crypto::Base64Encode(std::string_view(environment));
        payload["env"] = state->encodedEnv;
        // The signature is made over the plain JSON text, not over its Base64 form.
        payload["signature"] = services::SignSondelText(state->params.ClientSecret, environment);
    }
    if (body.is_object()) {
        // The body's members are copied in last, so one named "env" or "signature" would replace
        // the value set above.
        for (auto it = body.begin(); it != body.end(); ++it)
            payload[it.key()] = it.value();
    }
    // Read when the request is built, so it carries the newest token. Without a token the request
    // still goes out, just without the header.
    const std::string accessToken =
        withAccessToken && state->accessToken ? state->accessToken->Token : std::string();
    // An empty payload becomes null, which keeps calls such as RemoveNetwork without content.
    auto request = JsonRequest(std::move(method), ServiceUrl(state->params, "session", "1", path),
                               payload.empty() && !withEnvironment ? core::Json() : payload, accessToken);
    // Either the caller's token or the end of the session's life can stop the request.
    auto linked =
        core::CancellationTokenSource::CreateLinkedTokenSource({token, state->life->source.Token()});
    auto sending = engine::WebClient::Send(std::move(request), linked.Token());
    engine::WebResponse response = co_await sending;
    // Both parent tokens may live much longer than this request, so the link to them is released
    // as soon as the answer is in.
    linked.Dispose();
    // Turned into an exception so that a cancellation is not mistaken for a network failure.
    if (response.error == engine::WebRequestError::Cancelled) throw core::OperationCanceledException();
    co_return response;
}

// For failures decided on this side. Code and message are set in the result and in its details
// alike, so a reader of either sees the same; no exception is attached.
Session::LoginResult FailedResult(Session::ErrorCode code, const std::string& message) {
    Session::LoginResult result;
    result.Code = code;
    result.Details = std::make_shared<Session::FailureDetails>();
    result.Details->ErrorCode = code;
    result.Details->Message = message;
    result.DebugMessage = message;
    return result;
}

// Tells apart a request that got no answer, which is always a network failure, and an HTTP
// failure, whose code is read from the status and body.
Session::LoginResult FailedResult(const engine::WebResponse& response) {
    if (response.error == engine::WebRequestError::Cancelled) throw core::OperationCanceledException();
    if (response.error != engine::WebRequestError::None) {
        // No answer: the details stay empty.
        Session::LoginResult result;
        result.Code = Session::ErrorCode::ErrorNetworkFailure;
        result.Details = std::make_shared<Session::FailureDetails>();
        result.Details->ErrorCode = result.Code;
        result.DebugMessage = response.errorText;
        return result;
    }
    Session::LoginResult result;
    result.Details = std::make_shared<Session::FailureDetails>(
        Session::FailureDetails::FromResponse(response.statusCode, response.body));
    // Copied from the details so that the two codes cannot differ.
    result.Code = result.Details->ErrorCode;
    result.DebugMessage = "HTTP " + std::to_string(response.statusCode);
    return result;
}

// For an answer that arrived but could not be used. It counts as ErrorOtherReason and, unlike
// FailedResult, also carries an exception.
Session::LoginResult BrokenResult(const std::string& message) {
    Session::LoginResult result = FailedResult(Session::ErrorCode::ErrorOtherReason, message);
    result.Exception = std::make_exception_ptr(std::runtime_error(message));
    return result;
}

// Gives null for a record that is not an object, is empty or has no id as non-empty text. Callers
// must allow for null.
std::shared_ptr<Player> MakePlayer(const std::shared_ptr<Session::State>& state, const core::Json& record) {
    if (!record.is_object() || record.empty()) return nullptr;
    auto id = record.find("id");
    if (id == record.end() || !id->is_string() || id->get<std::string>().empty()) return nullptr;
    return std::make_shared<Player>(state, record);
}

// Takes a login or refresh answer into the state and returns nothing on success, or the text of
// the problem. The answer is read in full before the first change, so an unreadable one leaves the
// old session as it was.
std::optional<std::string> ApplyLogin(const std::shared_ptr<Session::State>& shared, std::string_view text) {
    Session::State& state = *shared;
    auto read = ReadLoginAnswer(text);
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    auto& answer = std::get<LoginAnswer>(read);

    // Keep the same player object while the answer is about the same player.
    if (state.player && state.player->GetPlayerId() == answer.playerId) {
        // Code that holds the player pointer sees the new values. For another player a new object
        // is made instead, and old pointers keep showing the former player.
        state.player->Update(answer.player);
    } else {
        // An unusable record gives null here, and the session then has no current player.
        state.player = MakePlayer(shared, answer.player);
    }

    Sondel::AccessToken token;
    token.Token = answer.accessToken;
    if (answer.lifetimeClamped)
        Native::Logger::LogWarning(kTag, "The access token lifetime is out of range; taken as " +
                                             std::to_string(answer.accessTokenLifetimeSeconds) + " s");
    // Counted from the moment the answer is applied: a lifetime of 3600 s taken in at 12:00:00
    // gives 13:00:00 on the device clock.
    token.Expiry = NowUtc() + std::chrono::seconds(answer.accessTokenLifetimeSeconds);
    state.accessToken = token;

    // An answer without a refresh token keeps the earlier one in memory and in the registry, so
    // the session can still be restored later.
    if (!answer.refreshToken.empty()) {
        state.refreshToken = answer.refreshToken;
        Native::Registry::Set(kRegistrySection, kRefreshTokenKey, state.refreshToken);
    }
    if (answer.sessionId) state.sessionId = *answer.sessionId;
    ApplyTime(state, answer);
    if (answer.remoteLogging) state.remoteLogging = *answer.remoteLogging;
    // This moves the rest out of the answer, so nothing after it may read that member.
    state.remoteConfig.Replace(std::move(answer.rest));
    // Set last, when tokens, player and configuration are in place. It also applies to Attach,
    // which starts a session without a request.
    state.status = Session::InitStatus::Initialized;
    return std::nullopt;
}

// Runs a callback of the app and logs what it throws instead of passing it on, so an error there
// does not unwind into the SDK code that called it.
void Guarded(std::string_view tag, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Native::Logger::LogError(tag, std::string("A callback failed: ") + e.what());
    } catch (...) {
        Native::Logger::LogError(tag, "A callback failed");
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------------------

core::Json RemoteConfig::Get(std::string_view key) const {
    // A missing key gives null, which a caller cannot tell from a key stored with the value null.
    auto it = values_.find(key);
    return it == values_.end() ? core::Json() : *it;
}

// The switch has no default, so that compilers can warn when a new code lacks its name.
const char* ToString(Session::ErrorCode code) {
    switch (code) {
    case Session::ErrorCode::None:
        return "None";
    case Session::ErrorCode::ErrorInvalidParameters:
        return "ErrorInvalidParameters";
    case Session::ErrorCode::ErrorPlayerNotFound:
        return "ErrorPlayerNotFound";
    case Session::ErrorCode::ErrorPlayerDeleted:
        return "ErrorPlayerDeleted";
    case Session::ErrorCode::ErrorNotAvailable:
        return "ErrorNotAvailable";
    case Session::ErrorCode::ErrorNetworkFailure:
        return "ErrorNetworkFailure";
    case Session::ErrorCode::ErrorSessionAlreadyInitialized:
        return "ErrorSessionAlreadyInitialized";
    case Session::ErrorCode::ErrorBanned:
        return "ErrorBanned";
    case Session::ErrorCode::ErrorAppDisabled:
        return "ErrorAppDisabled";
    case Session::ErrorCode::ErrorOtherReason:
        return "ErrorOtherReason";
    }
    // Reached only by a number cast to the enum without being one of its values; check for null
    // before building a string from the result.
    return nullptr;
}

Session::Session(IdentitySessionParameters sessionParams) : SondelService("Session") {
    // Checked before any state is made, so a session cannot be constructed until the SDK has been
    // initialized.
    if (!SondelSDK::Initialized())
        throw InvalidOperationException(
            "Initialize the SDK with SondelSDK.Initialize() before setting up Session.");
    state_ = std::make_shared<State>();
    state_->params = std::move(sessionParams);
    // State and session share one life, so running requests notice when the session is disposed,
    // even though they hold only the state.
    state_->life = life();
}

Session::~Session() = default;

// Misuse, meaning an empty callback or a disposed session, throws at once in the caller. What
// happens later is left to ContinueWith, which gets both callbacks. The callback methods below
// keep the same split.
void Session::RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    detail::ContinueWith<LoginResult>(RegisterPlayerAsync(), state_, life(),
                                      IgnoreResult(std::move(onSuccess)), std::move(onFailure))
        .Forget();
}

// Uses the token in the registry. When there is none, RestoreTask ends with a failed result and
// nothing is sent.
void Session::Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    detail::ContinueWith<LoginResult>(RestoreAsync(), state_, life(), IgnoreResult(std::move(onSuccess)),
                                      std::move(onFailure))
        .Forget();
}

// Uses the caller's token and does not look into the registry, though a successful restore stores
// the token that the answer brings.
void Session::Restore(std::string refreshToken, NewSessionSuccessCallback onSuccess,
                      FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    detail::ContinueWith<LoginResult>(RestoreAsync(std::move(refreshToken)), state_, life(),
                                      IgnoreResult(std::move(onSuccess)), std::move(onFailure))
        .Forget();
}

void Session::Login(NetworkCredentials credentials, NewSessionSuccessCallback onSuccess,
                    FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    detail::ContinueWith<LoginResult>(LoginAsync(std::move(credentials)), state_, life(),
                                      IgnoreResult(std::move(onSuccess)), std::move(onFailure))
        .Forget();
}

void Session::FindPlayers(IdType type, std::vector<std::string> ids, FindPlayersSuccessCallback onSuccess,
                          FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    std::function<void(const FindPlayersResult&)> done =
        [onSuccess = std::move(onSuccess)](const FindPlayersResult& r) { onSuccess(r.Players); };
    detail::ContinueWith<FindPlayersResult>(FindPlayersAsync(type, std::move(ids)), state_, life(),
                                            std::move(done), std::move(onFailure))
        .Forget();
}

void Session::FindPlayer(NetworkCredentials credentials, FindPlayerSuccessCallback onSuccess,
                         FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    std::function<void(const FindPlayerResult&)> done =
        [onSuccess = std::move(onSuccess)](const FindPlayerResult& r) { onSuccess(r.PlayerId); };
    detail::ContinueWith<FindPlayerResult>(FindPlayerAsync(std::move(credentials)), state_, life(),
                                           std::move(done), std::move(onFailure))
        .Forget();
}

void Session::UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) {
    if (!Present(onSuccess)) throw ArgumentNullException("onSuccess");
    if (!Present(onFailure)) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    std::function<void(const UpdateAccessTokenResult&)> done =
        [onSuccess = std::move(onSuccess)](const UpdateAccessTokenResult& r) {
            // The result's token is optional, and reading an empty one would be undefined, so an
            // empty AccessToken stands in.
            onSuccess(r.Token ? *r.Token : Sondel::AccessToken{});
        };
    detail::ContinueWith<UpdateAccessTokenResult>(UpdateAccessTokenAsync(), state_, life(), std::move(done),
                                                  std::move(onFailure))
        .Forget();
}

// A plain function, not a coroutine, so a disposed session throws at the call itself and not
// through the task. The other Async methods do the same.
core::Task<Session::LoginResult> Session::RegisterPlayerAsync(core::CancellationToken token) {
    ThrowIfDisposed();
    return RegisterTask(state_, std::move(token));
}

core::Task<Session::LoginResult> Session::RestoreAsync(core::CancellationToken token) {
    ThrowIfDisposed();
    // The registry is read at the time of the call.
    return RestoreTask(state_, StoredRefreshToken(), std::move(token));
}

core::Task<Session::LoginResult> Session::RestoreAsync(std::string refreshToken,
                                                       core::CancellationToken token) {
    ThrowIfDisposed();
    return RestoreTask(state_, std::move(refreshToken), std::move(token));
}

core::Task<Session::LoginResult> Session::LoginAsync(NetworkCredentials credentials,
                                                     core::CancellationToken token) {
    ThrowIfDisposed();
    return LoginTask(state_, std::move(credentials), std::move(token));
}

core::Task<Session::FindPlayersResult> Session::FindPlayersAsync(IdType type, std::vector<std::string> ids,
                                                                 core::CancellationToken token) {
    ThrowIfDisposed();
    return FindPlayersTask(state_, type, std::move(ids), std::move(token));
}

core::Task<Session::FindPlayerResult> Session::FindPlayerAsync(NetworkCredentials credentials,
                                                               core::CancellationToken token) {
    ThrowIfDisposed();
    return FindPlayerTask(state_, std::move(credentials), std::move(token));
}

core::Task<Session::UpdateAccessTokenResult> Session::UpdateAccessTokenAsync(core::CancellationToken token) {
    ThrowIfDisposed();
    return UpdateTokenTask(state_, std::move(token));
}

// Takes a login answer obtained elsewhere and sends nothing. The status is not checked, so it also
// replaces the player and tokens of a running session; when it returns false, the state is
// unchanged.
bool Session::Attach(const std::string& payload) {
    ThrowIfDisposed();
    if (auto problem = detail::ApplyLogin(state_, payload)) {
        Native::Logger::LogWarning(kTag, "Cannot attach the session: " + *problem);
        return false;
    }
    return true;
}

void Session::SetAttachRequestedCallback(AttachRequestedCallback callback) {
    state_->attachRequested = std::move(callback);
}

// Looks only at the registry. True means that a token is stored, not that the backend will still
// accept it.
bool Session::HasRestorableSession() {
    return !StoredRefreshToken().empty();
}

std::shared_ptr<const Session::FailureDetails> Session::GetFailureDetails() const {
    return state_->failure;
}

// Empty until a sign-in or Attach has brought a player.
std::optional<std::string> Session::GetAccountId() const {
    if (!state_->player) return std::nullopt;
    return state_->player->GetPlayerId();
}

std::shared_ptr<Player> Session::GetCurrentPlayer() const {
    return state_->player;
}

// Hands out the stored token without comparing its expiry to the clock; that is left to the
// caller.
std::optional<Sondel::AccessToken> Session::GetAccessToken() const {
    return state_->accessToken;
}

std::string Session::GetRefreshToken() const {
    return state_->refreshToken;
}

std::uint64_t Session::GetSessionId() const {
    return state_->sessionId;
}

std::string Session::GetEncodedAppEnv() const {
    // After a request with the environment, this is the text that was last sent. Before the first
    // one it is built here and kept, without a signature.
    if (state_->encodedEnv.empty()) {
        const std::string environment = GetEnvironment(state_->params);
        state_->encodedEnv = services::crypto::Base64Encode(std::string_view(environment));
    }
    return state_->encodedEnv;
}

const IdentitySessionParameters& Session::GetParams() const {
    return state_->params;
}

Session::InitStatus Session::GetInitStatus() const {
    return state_->status;
}

// The reference stays valid while the state lives, but the next login or refresh answer replaces
// the values behind it. Copy what must last.
const Sondel::RemoteConfig& Session::RemoteConfig() const {
    return state_->remoteConfig;
}

bool Session::IsRemoteLoggingEnabled() const {
    return state_->remoteLogging;
}

// The token line is left out while there is no token, so before a sign-in the list holds only the
// environment line. The lines contain the access token and should not be logged.
std::vector<std::string> Session::GetRequestHeaders() const {
    std::vector<std::string> lines;
    if (state_->accessToken && !state_->accessToken->Token.empty())
        lines.push_back("Halvo-Access-Token: " + state_->accessToken->Token);
    lines.push_back("Halvo-App-Env: " + GetEncodedAppEnv());
    return lines;
}

// Backend time in whole seconds, or 0 while no signed time has arrived. Being based on uptime, it
// does not jump when the user sets the device clock.
std::int64_t Session::GetTime() {
    const std::int64_t reference = TimeReferenceMs().load();
    if (reference == 0) return 0;
    // Both terms are milliseconds, and the division drops the rest: 1700000010999 gives
    // 1700000010.
    return (reference + UptimeMs()) / 1000;
}

// Describes the app and the device as JSON text. The first call may also create and store the
// installation id.
std::string Session::GetEnvironment(const IdentitySessionParameters& sessionParams) {
    core::Json app = core::Json::object();
    app["appId"] = sessionParams.ClientId;
    app["version"] = sessionParams.ClientVersion;
    app["distributionChannel"] = sessionParams.DistributionChannel;
    app["sondelSdkVersion"] = SondelSDK::Version;
    app["installationId"] = InstallationId();
    // An empty build id or definition is left out instead of being sent as empty text.
    if (!sessionParams.BuildId.empty()) app["buildId"] = sessionParams.BuildId;
    if (!sessionParams.Definition.empty()) app["definition"] = sessionParams.Definition;
    const Native::DeviceFacts device = SondelSDK::DeviceFacts();
    core::Json deviceJson = core::Json::object();
    deviceJson["deviceType"] = device.model;
    deviceJson["os"] = device.os;
    deviceJson["osVersion"] = device.osVersion;
    deviceJson["id"] = device.deviceId;
    // Read anew on each call, so the text can differ between calls after a change of time zone or
    // daylight saving.
    deviceJson["utcOffset"] = UtcOffsetSeconds();
    // A locale set by the app wins over the one of the device.
    deviceJson["locale"] = sessionParams.Locale.empty() ? device.locale : sessionParams.Locale;
    return core::WriteJson(core::Json{{"app", app}, {"device", deviceJson}});
}

void Session::SetProfileField(const std::string& field, core::Json value) {
    state_->profileFields[field] = std::move(value);
}

// Merges into the fields already set: {"a": 1} with {"a": 2, "b": 3} becomes {"a": 2, "b": 3}.
// Data that is not an object changes nothing.
void Session::SetProfileFields(const core::Json& data) {
    if (!data.is_object()) return;
    for (auto it = data.begin(); it != data.end(); ++it)
        state_->profileFields[it.key()] = it.value();
}

std::string Session::GetProfileFieldsAsJsonString() const {
    return core::WriteJson(state_->profileFields);
}

// Resets to an empty object and not to null, so the JSON string is "{}" afterwards.
void Session::ClearProfileFields() {
    state_->profileFields = core::Json::object();
}

} // namespace Sondel
