/*
 * Joins the callback and the task interface in one object over a shared SDK session. Short calls
 * forward inline, the others live in the source file. The session pointer is the adapter's sole
 * state, so answers come from the session at call time, and code that took the session from
 * GetAdapter() works on the same data. Disposing is a separate step offered on the concrete class,
 * not through either interface.
 */
#pragma once
// Forwards to one SDK session, in the callback forms and the task forms.
#include <memory>

#include "framework/session/ISessionAdapter.h"

namespace framework {

class SessionAdapter : public ISessionAdapter, public IAsyncSessionAdapter {
public:
    // The session must not be null, because the forwarding methods use it without a check.
    // Ownership is shared with whoever else holds the pointer.
    explicit SessionAdapter(std::shared_ptr<Sondel::Session> session) : session_(std::move(session)) {}
    ~SessionAdapter() override = default;

    bool IsAlive() const override { return session_->IsAlive(); }
    // Passes the session's own reference through, so it must not be used after the session is
    // gone.
    const Sondel::RemoteConfig& RemoteConfig() const override { return session_->RemoteConfig(); }
    void RegisterPlayer(Sondel::Session::NewSessionSuccessCallback onSuccess,
                        Sondel::Session::FailureCallback onFailure) override;
    void Login(Sondel::NetworkCredentials credentials, Sondel::Session::NewSessionSuccessCallback onSuccess,
               Sondel::Session::FailureCallback onFailure) override;
    void Restore(Sondel::Session::NewSessionSuccessCallback onSuccess,
                 Sondel::Session::FailureCallback onFailure) override;
    void Restore(std::string refreshToken, Sondel::Session::NewSessionSuccessCallback onSuccess,
                 Sondel::Session::FailureCallback onFailure) override;
    void SetAttachRequestedCallback(Sondel::Session::AttachRequestedCallback callback) override;
    bool Attach(const std::string& payload) override { return session_->Attach(payload); }
    std::string GetEncodedAppEnv() const override { return session_->GetEncodedAppEnv(); }
    std::uint64_t GetSessionId() const override { return session_->GetSessionId(); }
    std::optional<Sondel::AccessToken> GetAccessToken() const override { return session_->GetAccessToken(); }
    std::string GetRefreshToken() const override { return session_->GetRefreshToken(); }
    // Builds a new wrapper per call: two calls give different pointers even for the same player,
    // so compare player ids and not adapters.
    std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const override;
    void FindPlayers(Sondel::Session::IdType type, std::vector<std::string> ids,
                     Sondel::Session::FindPlayersSuccessCallback onSuccess,
                     Sondel::Session::FailureCallback onFailure) override;
    void FindPlayer(Sondel::NetworkCredentials credentials,
                    Sondel::Session::FindPlayerSuccessCallback onSuccess,
                    Sondel::Session::FailureCallback onFailure) override;
    void UpdateAccessToken(Sondel::Session::UpdateAccessTokenCallback onSuccess,
                           Sondel::Session::FailureCallback onFailure) override;
    std::vector<std::string> GetRequestHeaders() const override { return session_->GetRequestHeaders(); }
    std::string GetAccessTokenString() const override;
    const Sondel::IdentitySessionParameters& GetParams() const override { return session_->GetParams(); }
    std::optional<std::string> GetAccountId() const override { return session_->GetAccountId(); }
    void SetProfileField(const std::string& field, core::Json value) override;
    void SetProfileFields(const core::Json& data) override { session_->SetProfileFields(data); }
    void ClearProfileFields() override { session_->ClearProfileFields(); }
    // A static SDK function, so the answer does not depend on which session this adapter holds.
    std::int64_t GetTime() const override { return Sondel::Session::GetTime(); }
    // Works from the parameters passed in, not from the session's; pass GetParams() to ask about
    // this session's environment.
    std::string GetEnvironment(const Sondel::IdentitySessionParameters& sessionParams) const override {
        return Sondel::Session::GetEnvironment(sessionParams);
    }
    // The caller becomes a co-owner, so the session can outlive this adapter.
    std::shared_ptr<Sondel::Session> GetAdapter() const override { return session_; }
    std::shared_ptr<const Sondel::Session::FailureDetails> GetFailureDetails() const override {
        return session_->GetFailureDetails();
    }
    std::string GetProfileFieldsAsJsonString() const override {
        return session_->GetProfileFieldsAsJsonString();
    }

    // ---- IAsyncSessionAdapter (an exception of the SDK's task reaches the caller)
    core::Task<std::optional<std::string>> FindPlayerAsync(Sondel::NetworkCredentials credentials) override;
    core::Task<std::optional<std::map<std::string, std::shared_ptr<Sondel::Player>>>>
    FindPlayersAsync(Sondel::Session::IdType type, std::vector<std::string> ids) override;
    // This task and the register and restore tasks give the success flag of the SDK's result, so
    // false carries no reason with it.
    core::Task<bool> LoginAsync(Sondel::NetworkCredentials credentials) override;
    core::Task<bool> RegisterPlayerAsync() override;
    core::Task<bool> RestoreAsync() override;
    core::Task<bool> RestoreAsync(std::string refreshToken) override;
    // Reads the token through this object after the SDK's task has finished, so the adapter must
    // stay alive until the returned task ends.
    core::Task<std::optional<Sondel::AccessToken>> UpdateAccessTokenAsync() override;

    // Disposes the SDK session.
    void Dispose() { session_->Dispose(); }

private:
    // No method here replaces the pointer. The destructor releases it without calling Dispose(),
    // so an owner who wants the session disposed must do that before letting the adapter go.
    std::shared_ptr<Sondel::Session> session_;
};

} // namespace framework
