#pragma once
// The login popup: connects the profile to a Facebook or Google account, or (on the button of a
// connected provider) asks to disconnect it. The first connection of a profile pays the account
// reward once, flown from the gem icon into the popup's own gem counter. The sign-out confirmation
// names the provider.
#include <functional>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IAuthenticationService;
class IAuthenticator;
class IUserController;
} // namespace cloud
namespace core {
class SignalBus;
}
namespace economy {
class CurrencyScriptable;
}
namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation
namespace ui {
class BaseAuthButton;
class BasePanel;
class FeedbackService;
class PopupService;
} // namespace ui

namespace social {

class LoginPopup final : public ui::BasePopup {
public:
    static constexpr const char* RewardPlacement = "login_popup";
    static constexpr float ReenableSeconds = 5.0f;
    static constexpr float RewardDelaySeconds = 0.5f;

    engine::ObjectRef<ui::BaseAuthButton> facebookSignIn, appleSignIn, googleSignIn;
    engine::ObjectRef<ui::BasePanel> currencyContent;
    engine::ObjectRef<engine::RectTransform> freeGemGO, gemIconTransform;
    engine::ObjectRef<engine::Text> freeGemMsgTMP, freeGemAmountTMP;
    engine::ObjectRef<engine::Button> closeButton;

    void Construct(core::Optional<cloud::IAuthenticationService> authenticationService,
                   core::Optional<ui::PopupService> popupService,
                   core::Optional<cloud::IUserController> userController, core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<foundation::StandardSetupConfigs> configs);

    bool IsClickedToAnyAuthButton = false;
    bool LoggedInWithFacebook() const { return loggedInWithFacebook_; }
    bool LoggedInWithGoogle() const { return loggedInWithGoogle_; }
    void SetLoggedInWithFacebook(bool value);
    void SetLoggedInWithGoogle(bool value);

    void SetInteractable(bool active) override;
    void CheckProvidersLoggedIn();
    void CheckFreeGem();
    void OnConnectToFacebookButtonPressed();
    void OnConnectToGoogleButtonPressed();
    void OnConnectToAppStoreButtonPressed() {}
    void OnLogoutButtonPressed();
    // The running sign-in attempt (done when none runs).
    const core::Task<void>& Attempt() const { return attempt_; }
    int RewardAmount() const;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void PreAppear() override;
    void OnDestroy() override;

private:
    enum class Provider { Facebook, Google };
    void OnProviderButtonPressed(Provider provider);
    core::Task<void> CallSignIn(Provider provider);
    core::Task<void> OnLoggedIn();
    core::Task<void> OnSignOut(std::shared_ptr<cloud::IAuthenticator> provider, std::function<core::Task<void>()> onConfirm);
    core::Task<void> ReenableAfterWait();
    void FireToastNotificationOnLogin(bool isSuccessful, int errorType);
    void FireToastNotificationOnLogout();
    void Toast(const std::string& key);
    bool IsSignedIn(Provider provider) const;
    void RefreshFlag(Provider provider);

    std::shared_ptr<cloud::IAuthenticationService> authenticationService_;
    // Held weakly: the service keeps its popups, so a popup holding it would keep both alive.
    std::weak_ptr<ui::PopupService> popupService_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<economy::CurrencyScriptable> gems_;
    bool loggedInWithFacebook_ = false;
    bool loggedInWithGoogle_ = false;
    core::Task<void> attempt_ = core::Tasks::CompletedTask();
    core::Task<void> signOut_ = core::Tasks::CompletedTask();
    core::Task<void> reward_ = core::Tasks::CompletedTask();
    core::CancellationTokenSource lifetime_;
};

// Asks whether to sign out of the named provider; Confirm runs the action, Back only closes.
class SignOutConfirmPopup final : public ui::BasePopup {
public:
    engine::ObjectRef<engine::Text> infoText;
    bool isCompleted = false;
    bool confirmed = false;

    void Construct(core::Optional<foundation::LocalizationService> localizationService);
    // Every "provider" in the text becomes the provider id without its four-character domain suffix.
    void Set(const std::string& provider, std::function<core::Task<void>()> onConfirm);
    void OnConfirm();
    void OnBack();

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void OnBackgroundTap() override { OnBack(); }
    void OnDestroy() override;

private:
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::function<core::Task<void>()> onConfirm_;
    core::Task<void> confirming_ = core::Tasks::CompletedTask();
};

} // namespace social
