/*
 * Logs the player in through callback-based SDK sessions and turns the result into awaitable
 * tasks. The loading step creates an adapter and starts DoLogin, which runs TryToRestoreSession
 * under a backoff handler; each attempt either restores or registers, and the SDK callbacks finish
 * the completion held in attempt_. Callbacks of a replaced attempt or an ended service are dropped
 * by IsCurrent. Cancelling run_ ends the login as a whole, while loginStop_ ends just the retries
 * of the current one. After a successful login the local user id, the guest's folder and the
 * customer ids are brought in line with the account.
 */
#include "framework/session/SessionService.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/backoff/ExponentialBackoffHandler.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/logging/DebugTimer.h"
#include "framework/session/BannedPlayerText.h"
#include "framework/session/UserFolderNames.h"
#include "framework/sondel/SondelErrors.h"
#include "services/crypto/Crypto.h"

namespace framework {
namespace {

constexpr const char* kSessionTag = "SessionService";
constexpr const char* kTimingTag = "KorvelFrameworkInitialization";

// Falls back to the numeric value when the SDK has no name for the code, so log lines and
// exception messages still identify it.
std::string CodeName(Sondel::Session::ErrorCode code) {
    const char* name = Sondel::ToString(code);
    return name ? name : std::to_string(static_cast<int>(code));
}

// compare clamps the length to the text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// debugAdapter is handed to the base without a move because the fallback presenter needs it again
// further down.
SessionService::SessionService(std::shared_ptr<SessionAdapterFactory> factory,
                               std::shared_ptr<KorvelFrameworkSettings> settings,
                               std::shared_ptr<IBannedPlayerPresenter> bannedPlayerPresenter,
                               std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(debugAdapter, Tag), factory_(std::move(factory)), settings_(std::move(settings)),
      bannedPlayerPresenter_(bannedPlayerPresenter
                                 ? std::move(bannedPlayerPresenter)
                                 : std::make_shared<LogBannedPlayerPresenter>(debugAdapter)) {
    // Until a login attempt says otherwise.
    NetworkMonitor::SetBackendReachable(true);
}

SessionService::~SessionService() {
    EndLifetime(); // first: ending the run below resumes the login that waits on it
    run_.Cancel();
    attempt_.reset();
}

// ---- PreLoad and the login

core::Task<void> SessionService::PreLoadInitAsync() {
    SetIsReady(false);
    auto base = BaseService::PreLoadInitAsync();
    co_await base;
    auto session = InitializeSessionAsync(true);
    co_await session;
}

core::Task<void> SessionService::InitializeSessionAsync(bool startUp) {
    // Get() throws without an adapter, so one is created even though no login starts. The service
    // reports ready here while loginState_ keeps its value.
    if (IsOfflineMode()) {
        LogWarning("Skipping session initialization - offline mode and service doesn't support offline");
        CreateSession();
        SetIsReady(true);
        co_return;
    }
    // The adapter must exist before DoLogin, since both the restore and the registration fail
    // without one.
    CreateSession();
    auto login = DoLogin();
    // A backend that cannot be reached at all counts as being offline: the start-up goes on with what
    // the device has, and the login keeps retrying in the background. A backend that answers with
    // something no login can come of (a garbled or refused answer) fails the start-up's step, whose
    // own retries then run and end on the loading screen's error with its retry button.
    const int unusableBefore = unusableAnswers_;
    // Comparing with a count taken beforehand ignores answers from earlier runs: with 2 noted
    // before, the next one makes 3 > 2 and ends the wait. Outside the start-up such answers do not
    // end it.
    std::function<bool()> settled = [this, login, startUp, unusableBefore] {
        return login.IsCompleted() || !NetworkMonitor::IsConnected() ||
               (startUp && unusableAnswers_ > unusableBefore);
    };
    // The run's token lets Dispose and the destructor end this wait too.
    co_await core::Tasks::WaitUntil(settled, run_.Token());
    // A finished login is awaited first, so its own exception reaches the caller instead of being
    // taken for a lost connection.
    if (login.IsCompleted()) {
        co_await login;
        co_return;
    }
    if (NetworkMonitor::IsConnected()) {
        // Stopping the retries makes DoLogin put loginState_ back to LoggedOut. Otherwise the
        // loading step's next try would be turned away as a second login while the first one still
        // ran.
        loginStop_.Cancel();
        LogError("The backend's answer to the login cannot be used (" + lastUnusableAnswer_ +
                 "); the loading step fails");
        throw std::runtime_error("the login failed: " + lastUnusableAnswer_);
    }
    LogWarning("The backend cannot be reached - continuing offline while the login keeps retrying");
    // Ready does not mean logged in: from here IsReady() is true while LoginState() may still be
    // LoggingIn.
    SetIsReady(true);
    login.Forget();
}

core::Task<void> SessionService::DoLogin() {
    Log("Starting Sondel DoLogin");
    // One login at a time. The second caller gets a task that finishes at once and says nothing
    // about how the running login ends.
    if (loginState_ == LoginStates::LoggingIn) {
        Log("Trying to DoLogin multiple times! Abort!");
        co_return;
    }
    loginState_ = LoginStates::LoggingIn;
    const bool restorable = Sondel::Session::HasRestorableSession();
    if (DebugAdapter)
        DebugAdapter->Log(kSessionTag,
                          fmt::format("Has restorable session: {0}", restorable ? "True" : "False"));
    // Taken before the first suspension: the service may be gone when this coroutine resumes, and
    // the local token is what tells so before members are touched.
    const auto lifetime = LifetimeToken();
    // A new linked source for each login: cancelling it stops this login alone, and cancelling
    // run_ stops it as well.
    loginStop_ = core::CancellationTokenSource::CreateLinkedTokenSource({run_.Token()});
    auto backoff = HandleSessionWithBackoff(loginStop_.Token());
    // Settle hands back the outcome as a value instead of throwing, which leaves room to reset
    // loginState_ after a cancellation before the failure is raised below.
    const auto stopped = co_await core::Tasks::Settle(std::move(backoff));
    // Stopped (the start-up step gave up on it, or the service goes): a later login may start.
    if (stopped.Canceled() && !lifetime.IsCancellationRequested()) loginState_ = LoginStates::LoggedOut;
    stopped.ThrowIfFailed();
    if (lifetime.IsCancellationRequested()) co_return;
    if (loginState_ == LoginStates::LoggedIn) {
        OnSondelLogin();
        if (loginState_ == LoginStates::LoggedIn) {
            const auto accountId = GetSondelAccountId().value_or("");
            // The hash is taken from the adapter's address, so it tells adapter instances apart in
            // the log and carries no session data.
            Log(fmt::format("Session logged in. AccountId: {0}\nSession hash: {1}", accountId,
                            std::hash<const void*>{}(adapter_.get())));
        }
    }
    Log(std::string("Login Finished, logged in: ") + ToString(loginState_));
}

// The task is awaited here rather than returned because handler is a local that has to outlive the
// run.
core::Task<void> SessionService::HandleSessionWithBackoff(core::CancellationToken token) {
    BackoffConfiguration config;
    config.Delays = {1, 3, 5, 10, 30, 60};
    config.MaxAttempts = 0;
    ExponentialBackoffHandler handler(config);
    // The choice between restoring and registering is made anew on each retry, so what one attempt
    // learns (a deleted player, for example) steers the next.
    std::function<core::Task<void>()> action = [this] { return TryToRestoreSession(); };
    auto run = handler.ExecuteWithBackoff(action, BackoffOperationName, token);
    co_await run;
}

core::Task<void> SessionService::TryToRestoreSession() {
    if (!Sondel::Session::HasRestorableSession() || playerDeleted_) {
        // The flag is good for one registration. After that HasRestorableSession decides again,
        // unless another restore sets the flag.
        playerDeleted_ = false;
        auto timed = DebugTimer(RegisterPlayer(), kTimingTag, "RegisterSession");
        co_await timed;
    } else {
        auto timed = DebugTimer(RestoreSession(), kTimingTag, "RestoreSession");
        co_await timed;
    }
}

// Replacing attempt_ is what makes the callbacks of the previous attempt stale, because IsCurrent
// compares the completion they captured with this one.
std::shared_ptr<SessionService::Completion> SessionService::NewAttempt() {
    attempt_ = std::make_shared<Completion>();
    return attempt_;
}

// The lifetime is tested first, and a cancelled one ends the test before attempt_ is read. After
// Dispose attempt_ is null, so it matches no callback's completion.
bool SessionService::IsCurrent(const core::CancellationToken& lifetime,
                               const std::shared_ptr<Completion>& completion) const {
    return !lifetime.IsCancellationRequested() && attempt_ == completion;
}

// Not a coroutine: a missing adapter throws straight out of the call, before there is a task.
// Otherwise the returned task finishes when one of the two callbacks completes the attempt.
core::Task<void> SessionService::RestoreSession() {
    auto completion = NewAttempt();
    const auto lifetime = LifetimeToken();
    if (!adapter_) throw Sondel::InvalidOperationException("There is no session to restore");
    adapter_->Restore(
        [this, lifetime, completion] {
            if (!IsCurrent(lifetime, completion)) return;
            Log("Sondel.Session successfully initialized. Player restored");
            OnLoginSucceeded(completion);
        },
        [this, lifetime, completion](Sondel::Session::ErrorCode code) {
            if (!IsCurrent(lifetime, completion)) return;
            OnRestoreFailed(code, completion);
        });
    return completion->GetTask();
}

void SessionService::OnRestoreFailed(Sondel::Session::ErrorCode code,
                                     const std::shared_ptr<Completion>& completion) {
    using Code = Sondel::Session::ErrorCode;
    // With the completion left open the backoff handler sees neither success nor failure, so it
    // starts no further attempt; cancelling the run ends the wait.
    if (code == Code::ErrorBanned) {
        BanPlayer();
        SetIsReady(false);
        return; // stays pending: the start-up goes no further
    }
    Log("Failed to initialize Session, restore failed: " + CodeName(code));
    // Treated as a success without going through OnLoginSucceeded. DoLogin then finds LoggedIn and
    // carries on with OnSondelLogin.
    if (code == Code::ErrorSessionAlreadyInitialized) {
        Log("Session was already initialized by Sondel, considering it LoggedIn and Ready.");
        loginState_ = LoginStates::LoggedIn;
        SetIsReady(true);
        completion->TrySetResult();
        return;
    }
    // The registration takes over the same completion, so its callbacks still count as current and
    // the backoff handler sees a single attempt.
    if (code == Code::ErrorOtherReason) {
        StartRegistration(completion);
        return;
    }
    if (code == Code::ErrorNetworkFailure) NetworkMonitor::SetBackendReachable(false);
    // Neither code is noted as an unusable answer, so the start-up keeps waiting for the retry.
    // For example, ErrorPlayerNotFound sets the flag and fails this attempt, and the next
    // TryToRestoreSession registers even though HasRestorableSession is still true.
    if (code == Code::ErrorPlayerDeleted || code == Code::ErrorPlayerNotFound) {
        // The stored refresh token will never restore again (the player was deleted, or the backend
        // no longer knows it): register a new player next time rather than retry for ever. The cloud
        // profile is not the backend's, so progress stays.
        playerDeleted_ = true;
        LogWarning(code == Code::ErrorPlayerDeleted
                       ? "The stored player was deleted by the backend; the next attempt registers a new player"
                       : "The backend does not know the stored player; the next attempt registers a new player");
    } else if (code != Code::ErrorNetworkFailure) {
        NoteUnusableAnswer("restore: " + CodeName(code));
    }
    // Failing the completion is what hands the attempt back to the backoff handler.
    completion->TrySetException(
        std::make_exception_ptr(std::runtime_error("RestoreSession failed with error: " + CodeName(code))));
}

core::Task<void> SessionService::RegisterPlayer() {
    auto completion = NewAttempt();
    StartRegistration(completion);
    return completion->GetTask();
}

// Works on the caller's completion: a new one from RegisterPlayer, or the restore's own when
// OnRestoreFailed falls back to registering.
void SessionService::StartRegistration(const std::shared_ptr<Completion>& completion) {
    const auto lifetime = LifetimeToken();
    // Exceptions go into the completion because this may run inside the SDK's restore callback,
    // where a throw would miss the task that the login waits on.
    try {
        if (!adapter_) throw Sondel::InvalidOperationException("There is no session to register");
        adapter_->RegisterPlayer(
            [this, lifetime, completion] {
                if (!IsCurrent(lifetime, completion)) return;
                Log("Sondel.Session successfully initialized. Player registered.");
                OnLoginSucceeded(completion);
            },
            [this, lifetime, completion](Sondel::Session::ErrorCode code) {
                if (!IsCurrent(lifetime, completion)) return;
                if (code == Sondel::Session::ErrorCode::ErrorBanned) {
                    BanPlayer();
                    return; // stays pending
                }
                if (code == Sondel::Session::ErrorCode::ErrorNetworkFailure)
                    NetworkMonitor::SetBackendReachable(false);
                else
                    NoteUnusableAnswer("register: " + CodeName(code));
                Log("Failed to init Session, unable to register player: " + CodeName(code));
                completion->TrySetException(std::make_exception_ptr(
                    std::runtime_error("RegisterPlayer failed with error: " + CodeName(code))));
            });
    } catch (...) {
        completion->TrySetException(std::current_exception());
    }
}

// A growing count rather than a flag, so a waiting start-up can tell a new answer from an old one
// without anyone resetting it. The text ends up in the loading step's error.
void SessionService::NoteUnusableAnswer(std::string what) {
    ++unusableAnswers_;
    lastUnusableAnswer_ = std::move(what);
}

// The completion comes last: the login that waits on it goes on to read loginState_ and the
// account id, so both must be in place by then.
void SessionService::OnLoginSucceeded(const std::shared_ptr<Completion>& completion) {
    NetworkMonitor::SetBackendReachable(true);
    SetIsReady(true);
    if (isPlayerBanned_) {
        isPlayerBanned_ = false;
        bannedUntil_ = Sondel::DateTimeOffsetMinValue;
        Log("Player ban removed.");
    }
    // The stored copy lets GetSondelAccountId answer later when the adapter has no id to give, as
    // after an offline start.
    if (auto accountId = adapter_->GetAccountId()) engine::PlayerPrefs::SetString(AccountIdKey, *accountId);
    loginState_ = LoginStates::LoggedIn;
    completion->TrySetResult();
}

// ---- ban

void SessionService::BanPlayer() {
    // Without failure details the popup shows "Unknown" and the minimum date, and bannedUntil_
    // keeps its previous value. Details with an empty reason code still supply the date.
    auto details = adapter_ ? adapter_->GetFailureDetails() : nullptr;
    std::string reason = "Unknown";
    Sondel::DateTimeOffset until = Sondel::DateTimeOffsetMinValue;
    if (details) {
        if (!details->ReasonCode.empty()) reason = details->ReasonCode;
        until = details->BannedUntil;
        bannedUntil_ = details->BannedUntil;
    }
    isPlayerBanned_ = true;
    LogWarning(fmt::format("Player Banned! Reason: {0}, Until: {1}", reason, FormatDateTimeOffset(until)));
    ShowBannedPlayerPopup(reason, until);
}

// Runs within the SDK's failure callback, so a standard exception from the presenter is logged and
// goes no further. The ban itself is already recorded by then.
void SessionService::ShowBannedPlayerPopup(const std::string& reason, Sondel::DateTimeOffset until) {
    try {
        if (bannedPlayerPresenter_ && bannedPlayerPresenter_->ShowBan(reason, until))
            Log("Banned player popup displayed");
        else
            LogError("Failed to show banned player popup - popup is null");
    } catch (const std::exception& e) {
        LogError(std::string("Failed to show banned player popup: ") + e.what());
    }
}

// Only warns when there is no ban; the caller then gets the stored value, which is the minimum
// date once a ban has been lifted.
Sondel::DateTimeOffset SessionService::GetBannedUntil() const {
    if (!isPlayerBanned_) LogWarning("Player is not banned!");
    return bannedUntil_;
}

// ---- ids and folders

std::filesystem::path SessionService::UsersPath() {
    return std::filesystem::path(engine::Paths::persistentDataPath()) / "users";
}

// Despite being const this can write the preferences. A stored "ab/c" fails the check because of
// the slash, is cleared, and is replaced by a new guest id that is saved at once, so that later
// calls name the same folder.
std::string SessionService::CurrentUserId() const {
    std::string id = engine::PlayerPrefs::GetString(LastUserIdKey);
    if (!id.empty() && !IsValidUserId(id)) {
        // It names a folder: anything but a plain name is replaced by a new guest id.
        LogWarning("Stored user id is not a valid folder name; starting a new guest id");
        id.clear();
    }
    if (id.empty()) {
        id = std::string(GuestPrefix) + services::crypto::NewGuid();
        engine::PlayerPrefs::SetString(LastUserIdKey, id);
        engine::PlayerPrefs::Save();
    }
    return id;
}

// An empty id leaves the stored one in place. The characters are not checked here: OnSondelLogin
// calls this only after UserFolder has accepted the id.
void SessionService::SetCurrentUserId(const std::string& id) const {
    if (id.empty()) return;
    engine::PlayerPrefs::SetString(LastUserIdKey, id);
    engine::PlayerPrefs::Save();
}

// Goes through CurrentUserId, so asking for the path may create and store a guest id. The folder
// itself is not created.
std::filesystem::path SessionService::UserDataPath() const {
    return UsersPath() / CurrentUserId();
}

void SessionService::OnSondelLogin() {
    const std::string accountId = GetSondelAccountId().value_or("");
    const std::string currentUserId = CurrentUserId();
    Log("Sondel login to account " + accountId + ", local current user is " + currentUserId);
    if (accountId.empty()) {
        LogWarning("Invalid state: Sondel logged in but account Id is empty!");
        return;
    }
    const auto accountFolder = UserFolder(UsersPath(), accountId);
    if (!accountFolder) {
        LogWarning("Account id is not a valid folder name; the local user stays " + currentUserId);
    } else {
        // Only guest data moves. With "Local-12" as the current user and "A7" as the account,
        // users/Local-12 becomes users/A7 unless that already exists. A later login to another
        // account starts from "A7", which lacks the prefix, so nothing is moved.
        if (StartsWith(currentUserId, GuestPrefix)) {
            const auto guestFolder = UserFolder(UsersPath(), currentUserId);
            // A missing guest folder or a failed move is no reason to stop the login.
            if (guestFolder && !engine::Files::Exists(*accountFolder) &&
                engine::Files::IsFolder(*guestFolder))
                engine::Files::Move(*guestFolder, *accountFolder);
        }
        // Done whether or not a folder was moved: where the account already has data, that data is
        // used and the guest's folder stays behind.
        SetCurrentUserId(accountId);
    }

    auto player = adapter_ ? adapter_->GetCurrentPlayer() : nullptr;
    const std::string customerId = player ? player->GetCustomerId() : std::string();
    const std::string lastCustomerId = engine::PlayerPrefs::GetString(LastCustomerIdKey);
    // Must run before LastCustomerIdKey is overwritten below. A last id of "c1" and a current one
    // of "c2" leave "c1" as the previous and "c2" as the last; a first login has no last id and
    // records no switch.
    if (!lastCustomerId.empty() && lastCustomerId != customerId) {
        Log("Account switched from " + lastCustomerId + " to " + customerId);
        engine::PlayerPrefs::SetString(PreviousCustomerIdKey, lastCustomerId);
    }
    engine::PlayerPrefs::SetString(LastUserIdKey, CurrentUserId());
    engine::PlayerPrefs::SetString(LastCustomerIdKey, customerId);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetInt(SessionCountKey, engine::PlayerPrefs::GetInt(SessionCountKey, 0) + 1);
}

// ---- the rest of ISessionProvider

core::Task<void> SessionService::RetryLogin(bool force, bool forceFetchAssets) {
    // Forgetting the state first means neither the LoggedIn nor the LoggingIn check below holds
    // the new login back.
    if (force) loginState_ = LoginStates::LoggedOut;
    if (loginState_ == LoginStates::LoggedIn) {
        if (!forceFetchAssets) return core::Tasks::CompletedTask();
        Log("RetryLogin - already logged in - fetching assets retry");
        // Repeats the whole login, since DoLogin turns callers away only while one is running.
        return DoLogin();
    }
    // The completed task means that nothing new was started, not that the running login has
    // succeeded.
    if (loginState_ == LoginStates::LoggingIn) return core::Tasks::CompletedTask();
    Log("RetryLogin");
    return DoLogin();
}

// Having an adapter says nothing about the login; callers that need a logged-in player must check
// LoginState() as well.
std::shared_ptr<ISessionAdapter> SessionService::Get() const {
    if (!adapter_) throw Sondel::InvalidOperationException("The Sondel session has not been created");
    return adapter_;
}

core::Task<std::shared_ptr<ISessionAdapter>> SessionService::GetAsync() {
    // Readiness is the test, not the adapter's existence, so a service that is not ready goes
    // through the whole preload again and gets a new adapter on the way.
    if (!IsReady()) {
        if (DebugAdapter)
            DebugAdapter->LogError(kSessionTag, "Sondel session is null. Creating new instance!");
        auto preload = PreLoadInitAsync();
        co_await preload;
    }
    co_return adapter_;
}

// The live session's id wins over the stored one, which may date from an earlier run. HasKey keeps
// "never stored" (nullopt) apart from a stored empty string.
std::optional<std::string> SessionService::GetSondelAccountId() const {
    if (adapter_) {
        if (auto id = adapter_->GetAccountId()) return id;
    }
    if (!engine::PlayerPrefs::HasKey(AccountIdKey)) return std::nullopt;
    return engine::PlayerPrefs::GetString(AccountIdKey);
}

void SessionService::CreateSession() {
    // The previous adapter is left alone: other services may still hold it.
    adapter_ = factory_->Create(*settings_);
}

// The wipe includes the stored user id, so the next CurrentUserId call starts a new guest. The
// adapter and the user's data folder are left as they are.
void SessionService::DeleteCurrentUser() {
    loginState_ = LoginStates::LoggedOut;
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

// ---- connection and disposal

core::Task<void> SessionService::OnConnectionRestored() {
    // The returned task is already complete: the restore runs on by itself, and its end is
    // announced through NotifySessionRestored.
    Log("Connection restored, reloading session service");
    RestoreAfterReconnect().Forget();
    return core::Tasks::CompletedTask();
}

// Passes false for startUp, so an unusable answer does not end the wait and the retries go on.
core::Task<void> SessionService::RestoreAfterReconnect() {
    const auto lifetime = LifetimeToken();
    auto run = InitializeSessionAsync(false);
    auto session = co_await core::Tasks::Settle(std::move(run));
    // Cancellation is the normal result of a Dispose during the restore, so it is not logged as an
    // error.
    if (session.Failed() && !session.Canceled() && !lifetime.IsCancellationRequested())
        LogError("Session restoration failed: " + session.ErrorText());
    NotifySessionRestored();
}

void SessionService::Dispose() {
    // The monitor's state is static and outlives this session, so a failed login's verdict is
    // taken back here.
    NetworkMonitor::SetBackendReachable(true);
    loginState_ = LoginStates::LoggedOut;
    SetIsReady(false);
    // Ends a running login (a pending ban included) before the session goes.
    run_.Cancel();
    // A cancelled source stays cancelled; without a new one the next login would be stopped as
    // soon as it began.
    run_ = core::CancellationTokenSource();
    // Makes SDK callbacks that still arrive stale before the session is disposed below.
    attempt_.reset();
    if (adapter_) {
        if (auto session = adapter_->GetAdapter()) session->Dispose();
        adapter_.reset();
    }
    BaseService::Dispose();
}

} // namespace framework
