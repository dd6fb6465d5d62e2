#pragma once
// Signs the player in to the parent firm's backend and keeps that login for the life of the app: the
// first loading step. Keeps the account and customer ids in the preferences, moves a guest's local
// data folder to the account id at the first login, and shows a ban.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/core/BaseService.h"
#include "framework/session/IBannedPlayerPresenter.h"
#include "framework/session/ISessionProvider.h"
#include "framework/session/SessionAdapterFactory.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework {

class SessionService final : public BaseService, public ISessionProvider, public ISessionInitializer {
public:
    static constexpr const char* Tag = "SondelSessionService";
    static constexpr const char* LastUserIdKey = "LastUserId";
    static constexpr const char* LastCustomerIdKey = "LastCustomerId";
    static constexpr const char* PreviousCustomerIdKey = "PreviousCustomerId";
    static constexpr const char* AccountIdKey = "KorvelGames.Framework.Sondel.Session.AccountId";
    static constexpr const char* SessionCountKey = "SondelSessionCount";
    static constexpr const char* GuestPrefix = "Local-";
    static constexpr const char* BackoffOperationName = "SondelSessionRestore";

    using Inject = core::Deps<SessionAdapterFactory, KorvelFrameworkSettings,
                              core::Optional<IBannedPlayerPresenter>, IDebugAdapter>;
    // Without a presenter the ban goes to the log.
    SessionService(std::shared_ptr<SessionAdapterFactory> factory,
                   std::shared_ptr<KorvelFrameworkSettings> settings,
                   std::shared_ptr<IBannedPlayerPresenter> bannedPlayerPresenter,
                   std::shared_ptr<IDebugAdapter> debugAdapter);
    ~SessionService() override;

    // ---- ISessionProvider
    bool IsReady() const override { return BaseService::IsReady(); }
    LoginStates LoginState() const override { return loginState_; }
    void SetLoginState(LoginStates state) override { loginState_ = state; }
    core::Task<void> RetryLogin(bool force, bool forceFetchAssets) override;
    std::shared_ptr<ISessionAdapter> Get() const override;
    core::Task<std::shared_ptr<ISessionAdapter>> GetAsync() override;
    std::optional<std::string> GetSondelAccountId() const override;
    bool IsPlayerBanned() const override { return isPlayerBanned_; }
    bool HasInternetReachability() const override { return !IsOfflineMode(); }
    Sondel::DateTimeOffset GetBannedUntil() const override;
    void CreateSession() override;
    // One login attempt: a registration for a new (or deleted) player, else a restore.
    core::Task<void> TryToRestoreSession() override;

    // ---- service life cycle
    core::Task<void> PreLoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    bool ShouldWaitForSessionOnRestore() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    core::Task<void> StartLogin() { return DoLogin(); }
    // Logs out and deletes every preference key.
    void DeleteCurrentUser();

    // The local user: "LastUserId", or a new guest id ("Local-" and a GUID) stored on first read.
    std::string CurrentUserId() const;
    // "<data>/users".
    static std::filesystem::path UsersPath();
    // "<data>/users/<CurrentUserId>".
    std::filesystem::path UserDataPath() const;

private:
    using Completion = core::TaskCompletionSource<void>;

    // `startUp`: the loading step's own run, which fails when the backend answers but not with a login.
    core::Task<void> InitializeSessionAsync(bool startUp);
    core::Task<void> DoLogin();
    core::Task<void> HandleSessionWithBackoff(core::CancellationToken token);
    core::Task<void> RestoreSession();
    core::Task<void> RegisterPlayer();
    void StartRegistration(const std::shared_ptr<Completion>& completion);
    void OnRestoreFailed(Sondel::Session::ErrorCode code, const std::shared_ptr<Completion>& completion);
    void OnLoginSucceeded(const std::shared_ptr<Completion>& completion);
    // A login attempt the backend answered, but not with a login the next attempt can build on.
    void NoteUnusableAnswer(std::string what);
    std::shared_ptr<Completion> NewAttempt();
    bool IsCurrent(const core::CancellationToken& lifetime,
                   const std::shared_ptr<Completion>& completion) const;
    void BanPlayer();
    void ShowBannedPlayerPopup(const std::string& reason, Sondel::DateTimeOffset until);
    void OnSondelLogin();
    void SetCurrentUserId(const std::string& id) const;
    core::Task<void> RestoreAfterReconnect();

    std::shared_ptr<SessionAdapterFactory> factory_;
    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<IBannedPlayerPresenter> bannedPlayerPresenter_;
    std::shared_ptr<ISessionAdapter> adapter_;
    LoginStates loginState_ = LoginStates::LoggedOut;
    bool isPlayerBanned_ = false;
    Sondel::DateTimeOffset bannedUntil_ = Sondel::DateTimeOffsetMinValue;
    // Set when the backend reports the stored player deleted: the next attempt registers a new one.
    bool playerDeleted_ = false;
    // The attempt the SDK callbacks complete. Held here so a banned player's login stays pending.
    std::shared_ptr<Completion> attempt_;
    // The running login and its retries; Dispose ends it (the service may log in again afterwards).
    core::CancellationTokenSource run_;
    // Stops the running login's retries (linked to the run).
    core::CancellationTokenSource loginStop_;
    int unusableAnswers_ = 0;
    std::string lastUnusableAnswer_;
};

} // namespace framework
