#pragma once
// The game's one entry to Firebase Authentication: the four providers keyed by provider id, one
// sign-in process at a time, the latest result and the current user record, the hand-over of a
// guest's profile at sign-in and the two account popups.
//
// Every sign-in that is let through ends: the provider's answer, a failure for an exception, or a
// time-out failure after SignInTimeLimitSeconds of game time (polled each frame). An answer that
// comes after its process ended is dropped. The last Facebook or Google credential is forgotten on
// sign-out and account deletion.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/auth/AnonymousAuthenticator.h"
#include "cloud/auth/EmailPasswordAuthenticator.h"
#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/GoogleAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "cloud/auth/SocialSignInSettings.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Cancellation.h"
#include "services/firebase/Auth.h"

namespace ui {
class PopupService;
}

namespace cloud {

class IUserController;

class FirebaseAuthenticationService final : public IAuthenticationService,
                                            public core::IInitializable,
                                            public core::ITickable,
                                            public core::ServiceLifetime {
public:
    static constexpr double SignInTimeLimitSeconds = 60.0;

    using Inject = core::Deps<core::Optional<ui::PopupService>, core::Optional<IUserController>,
                              core::Optional<SocialSignInSettings>>;
    FirebaseAuthenticationService(std::shared_ptr<ui::PopupService> popupService,
                                  std::shared_ptr<IUserController> userController,
                                  std::shared_ptr<SocialSignInSettings> settings = nullptr);
    ~FirebaseAuthenticationService() override;
    FirebaseAuthenticationService(const FirebaseAuthenticationService&) = delete;
    FirebaseAuthenticationService& operator=(const FirebaseAuthenticationService&) = delete;

    void Initialize() override {}
    void Tick() override {}

    std::shared_ptr<IAuthenticatorUser> AuthenticatorUserResult() const override {
        return authenticatorUserResult_;
    }
    bool SetUserDataOnLogin() const override { return setUserDataOnLogin_; }
    void SetSetUserDataOnLogin(bool value) override { setUserDataOnLogin_ = value; }

    core::Task<void> SignUp(std::shared_ptr<IAuthenticator> authenticator) override;
    core::Task<void> SignIn(std::shared_ptr<IAuthenticator> authenticator) override;
    core::Task<void> SignInWithLastCredentials() override;
    bool IsSignedInWithAuthenticator(const std::shared_ptr<IAuthenticator>& authenticator) const override;
    using IAuthenticationService::IsSignedInWithAuthenticator;
    bool IsSignedInWithAnyAuthenticator() const override;
    core::Task<void> SilentSignIn() override;
    core::Task<void> SilentSignIn(std::shared_ptr<IAuthenticator> authenticator) override;
    core::Task<void> SignOut(std::shared_ptr<IAuthenticator> authenticator) override;
    void SignOut() override;
    core::Task<void> DeleteAccount() override;
    std::shared_ptr<IAuthenticatorUser> GetUserWithAuthenticator() const override;
    std::shared_ptr<IAuthenticatorUser> GetUser() const override;
    std::shared_ptr<IAuthenticatorUser> CurrentUser() const override { return currentUser_; }

    const std::shared_ptr<GoogleAuthenticator>& GoogleAuthenticatorProvider() const {
        return googleAuthenticator_;
    }
    const std::shared_ptr<AnonymousAuthenticator>& AnonymousAuthenticatorProvider() const {
        return anonymousAuthenticator_;
    }
    const std::shared_ptr<FacebookAuthenticator>& FacebookAuthenticatorProvider() const {
        return facebookAuthenticator_;
    }
    const std::shared_ptr<EmailPasswordAuthenticator>& EmailPasswordAuthenticatorProvider() const {
        return emailPasswordAuthenticator_;
    }
    const std::optional<services::firebase::Credential>& LastUsedCredential() const {
        return lastUsedCredential_;
    }
    bool IsProcessOnGoing() const { return processOnGoing_; }

protected:
    std::vector<std::shared_ptr<IAuthenticator>> RegisteredProviders() const override { return order_; }

private:
    bool TryStartProcess();
    void EndProcess();
    // The result delivery of the running process, as a provider's one-shot callback.
    AuthenticatorCallback Delivery();
    void Deliver(std::uint64_t process, std::shared_ptr<IAuthenticatorUser> user);
    // A sign-in step threw: a cancellation goes on up, anything else is delivered as the failure
    // (logged after logPrefix when one is given).
    void FailProcess(const std::exception_ptr& error, const char* logPrefix, bool trackCrash);
    void OnSignInCallback(std::shared_ptr<IAuthenticatorUser> user);
    // Waits for the process's answer; a time-out becomes its failure answer.
    core::Task<void> WaitForResult();
    void ShowPlayerDetailsPopup();
    void OnCredentialSuccessfull(const services::firebase::Credential& credential);
    void OnCredentialExist();
    void Register(std::shared_ptr<IAuthenticator> provider);
    void ForgetLastCredential();

    services::firebase::FirebaseAuth& auth_;
    std::shared_ptr<IAuthenticatorUser> authenticatorUserResult_;
    std::shared_ptr<GoogleAuthenticator> googleAuthenticator_;
    std::shared_ptr<AnonymousAuthenticator> anonymousAuthenticator_;
    std::shared_ptr<FacebookAuthenticator> facebookAuthenticator_;
    std::shared_ptr<EmailPasswordAuthenticator> emailPasswordAuthenticator_;
    bool setUserDataOnLogin_ = false;
    std::shared_ptr<IAuthenticator> currentAuthenticator_;
    std::shared_ptr<IAuthenticatorUser> currentUser_;
    std::optional<services::firebase::Credential> lastUsedCredential_;
    bool processOnGoing_ = false;
    std::map<std::string, std::shared_ptr<IAuthenticator>> providers_;
    std::vector<std::shared_ptr<IAuthenticator>> order_;
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<IUserController> userController_;

    std::uint64_t process_ = 0; // the number of the latest process
    bool processAnswered_ = false;
};

} // namespace cloud
