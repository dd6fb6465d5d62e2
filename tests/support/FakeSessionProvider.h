/*
 * Lets framework code that expects a session provider run on a real SDK session while the test
 * steers the login state around it. The provider holds a session adapter, which passes calls on to
 * the SDK session and wraps its current player in a second adapter on request. Readiness, login
 * state and the adapter are separate fields with no link between them, so a test that wants a
 * logged-in provider sets all three. Provider tasks come back already completed, so awaiting them
 * takes no frames.
 */
#pragma once
// A session provider for framework tests: a plain adapter that forwards to a real SDK session, and a
// provider whose readiness and login state the test sets.
#include <memory>
#include <stdexcept>

#include "framework/session/ISessionProvider.h"
#include "framework/sondel/Player.h"
#include "framework/sondel/Session.h"

namespace testsupport {

// Shares ownership of the SDK player, so the player outlives the session's own reference for as
// long as a caller keeps this adapter. The pointer is used without a check; GetCurrentPlayer
// builds the adapter only for a player that exists.
class ForwardingPlayerAdapter final : public framework::IPlayerAdapter {
public:
    explicit ForwardingPlayerAdapter(std::shared_ptr<Sondel::Player> player) : player_(std::move(player)) {}
    void AddNetwork(Sondel::NetworkCredentials c, bool acquire, Sondel::Player::SuccessCallback ok,
                    Sondel::Session::FailureCallback fail) override {
        player_->AddNetwork(std::move(c), acquire, std::move(ok), std::move(fail));
    }
    void AddNetwork(Sondel::NetworkCredentials c, Sondel::Player::SuccessCallback ok,
                    Sondel::Session::FailureCallback fail) override {
        player_->AddNetwork(std::move(c), std::move(ok), std::move(fail));
    }
    void RemoveNetwork(std::string n, Sondel::Player::SuccessCallback ok,
                       Sondel::Session::FailureCallback fail) override {
        player_->RemoveNetwork(std::move(n), std::move(ok), std::move(fail));
    }
    void SetData(Sondel::PlayerData d, Sondel::Player::SuccessCallback ok,
                 Sondel::Session::FailureCallback fail) override {
        player_->SetData(std::move(d), std::move(ok), std::move(fail));
    }
    std::string GetPlayerId() const override { return player_->GetPlayerId(); }
    std::string GetCustomerId() const override { return player_->GetCustomerId(); }
    std::map<std::string, std::string> GetNetworks() const override { return player_->GetNetworks(); }
    bool IsMigrated() const override { return player_->IsMigrated(); }
    Sondel::PlayerData GetData() const override { return player_->GetData(); }

private:
    std::shared_ptr<Sondel::Player> player_;
};

// Holds no state besides the shared session, so changes made directly on that session show through
// here at once. A null session is not checked for and must not be passed in.
class ForwardingSessionAdapter final : public framework::ISessionAdapter {
public:
    explicit ForwardingSessionAdapter(std::shared_ptr<Sondel::Session> session) : s_(std::move(session)) {}
    bool IsAlive() const override { return s_->IsAlive(); }
    const Sondel::RemoteConfig& RemoteConfig() const override { return s_->RemoteConfig(); }
    void RegisterPlayer(Sondel::Session::NewSessionSuccessCallback ok,
                        Sondel::Session::FailureCallback f) override {
        s_->RegisterPlayer(std::move(ok), std::move(f));
    }
    void Login(Sondel::NetworkCredentials c, Sondel::Session::NewSessionSuccessCallback ok,
               Sondel::Session::FailureCallback f) override {
        s_->Login(std::move(c), std::move(ok), std::move(f));
    }
    void Restore(Sondel::Session::NewSessionSuccessCallback ok, Sondel::Session::FailureCallback f) override {
        s_->Restore(std::move(ok), std::move(f));
    }
    void Restore(std::string t, Sondel::Session::NewSessionSuccessCallback ok,
                 Sondel::Session::FailureCallback f) override {
        s_->Restore(std::move(t), std::move(ok), std::move(f));
    }
    void SetAttachRequestedCallback(Sondel::Session::AttachRequestedCallback c) override {
        s_->SetAttachRequestedCallback(std::move(c));
    }
    bool Attach(const std::string& payload) override { return s_->Attach(payload); }
    std::string GetEncodedAppEnv() const override { return s_->GetEncodedAppEnv(); }
    std::uint64_t GetSessionId() const override { return s_->GetSessionId(); }
    std::optional<Sondel::AccessToken> GetAccessToken() const override { return s_->GetAccessToken(); }
    std::string GetRefreshToken() const override { return s_->GetRefreshToken(); }
    // Each call wraps the player anew, so two results for the same player are different pointers;
    // compare player ids instead. Null means the session has no current player.
    std::shared_ptr<framework::IPlayerAdapter> GetCurrentPlayer() const override {
        auto player = s_->GetCurrentPlayer();
        return player ? std::make_shared<ForwardingPlayerAdapter>(player) : nullptr;
    }
    void FindPlayers(Sondel::Session::IdType t, std::vector<std::string> ids,
                     Sondel::Session::FindPlayersSuccessCallback ok,
                     Sondel::Session::FailureCallback f) override {
        s_->FindPlayers(t, std::move(ids), std::move(ok), std::move(f));
    }
    void FindPlayer(Sondel::NetworkCredentials c, Sondel::Session::FindPlayerSuccessCallback ok,
                    Sondel::Session::FailureCallback f) override {
        s_->FindPlayer(std::move(c), std::move(ok), std::move(f));
    }
    void UpdateAccessToken(Sondel::Session::UpdateAccessTokenCallback ok,
                           Sondel::Session::FailureCallback f) override {
        s_->UpdateAccessToken(std::move(ok), std::move(f));
    }
    std::vector<std::string> GetRequestHeaders() const override { return s_->GetRequestHeaders(); }
    // Turns a missing token into an empty string, so a caller who must tell the two apart uses
    // GetAccessToken and its optional.
    std::string GetAccessTokenString() const override {
        auto token = s_->GetAccessToken();
        return token ? token->Token : std::string();
    }
    const Sondel::IdentitySessionParameters& GetParams() const override { return s_->GetParams(); }
    std::optional<std::string> GetAccountId() const override { return s_->GetAccountId(); }
    void SetProfileField(const std::string& field, core::Json value) override {
        s_->SetProfileField(field, value);
    }
    void SetProfileFields(const core::Json& data) override { s_->SetProfileFields(data); }
    void ClearProfileFields() override { s_->ClearProfileFields(); }
    // Time and environment come from static functions of the SDK session class, not from the
    // wrapped object.
    std::int64_t GetTime() const override { return Sondel::Session::GetTime(); }
    std::string GetEnvironment(const Sondel::IdentitySessionParameters& p) const override {
        return Sondel::Session::GetEnvironment(p);
    }
    // Gives out the wrapped session itself, so SDK code that needs the concrete type works on the
    // same object as the framework.
    std::shared_ptr<Sondel::Session> GetAdapter() const override { return s_; }
    std::shared_ptr<const Sondel::Session::FailureDetails> GetFailureDetails() const override {
        return s_->GetFailureDetails();
    }
    std::string GetProfileFieldsAsJsonString() const override { return s_->GetProfileFieldsAsJsonString(); }

private:
    std::shared_ptr<Sondel::Session> s_;
};

// Starts not ready, logged out and without an adapter, which is the state before any login.
class FakeSessionProvider final : public framework::ISessionProvider {
public:
    bool ready = false;
    framework::LoginStates state = framework::LoginStates::LoggedOut;
    std::shared_ptr<framework::ISessionAdapter> adapter;
    // Counts RetryLogin calls, so a test can check that a retry was asked for.
    int retries = 0;

    // Replaces the adapter only; ready and state keep their values and are set separately, as
    // BillingFixture does after registering its player. Adapters handed out earlier still point to
    // the earlier session.
    void Use(std::shared_ptr<Sondel::Session> session) {
        adapter = std::make_shared<ForwardingSessionAdapter>(std::move(session));
    }

    bool IsReady() const override { return ready; }
    framework::LoginStates LoginState() const override { return state; }
    void SetLoginState(framework::LoginStates s) override { state = s; }
    // A retry changes neither state nor ready, and both flags are ignored. A test that wants the
    // retry to succeed sets those fields itself.
    core::Task<void> RetryLogin(bool, bool) override {
        ++retries;
        return core::Tasks::CompletedTask();
    }
    // Without an adapter this throws, while GetAsync completes with a null pointer and
    // GetSondelAccountId gives no value; code under test meets a different result depending on
    // which one it calls.
    std::shared_ptr<framework::ISessionAdapter> Get() const override {
        if (!adapter) throw std::logic_error("There is no session");
        return adapter;
    }
    core::Task<std::shared_ptr<framework::ISessionAdapter>> GetAsync() override {
        return core::Tasks::FromResult(adapter);
    }
    std::optional<std::string> GetSondelAccountId() const override {
        return adapter ? adapter->GetAccountId() : std::nullopt;
    }
    bool IsPlayerBanned() const override { return false; }
    // Stays true whatever the engine's reachability is set to, so switching the network off in a
    // fixture does not show here.
    bool HasInternetReachability() const override { return true; }
    // The smallest date goes with IsPlayerBanned being false: there is no ban whose end could lie
    // ahead.
    Sondel::DateTimeOffset GetBannedUntil() const override { return Sondel::DateTimeOffsetMinValue; }
    // Creating or restoring a session does nothing; the adapter changes only through Use or by
    // direct assignment.
    void CreateSession() override {}
    core::Task<void> TryToRestoreSession() override { return core::Tasks::CompletedTask(); }
};

} // namespace testsupport
