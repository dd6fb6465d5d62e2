/*
 * Links the player's account with Facebook or Google, undoes the link, and pays gems when the
 * profile has had no provider login yet. Both buttons lead to OnProviderButtonPressed, which goes
 * to OnSignOut when the provider is already linked and to CallSignIn otherwise. On success
 * CallSignIn starts OnLoggedIn, which pays the reward and closes the popup. SignOutConfirmPopup
 * answers OnSignOut through confirmed and isCompleted. The popup can be destroyed during a wait,
 * so the coroutines hold an ObjectRef to it and test it before going on.
 */
#include "social/LoginPopup.h"

#include <fmt/format.h>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/GoogleAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocalizationService.h"
#include "cloud/CloudSignals.h"
#include "ui/buttons/BaseAuthButton.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/NoInternetPopup.h"
#include "ui/popups/PopupService.h"

namespace social {

void LoginPopup::Construct(core::Optional<cloud::IAuthenticationService> authenticationService,
                           core::Optional<ui::PopupService> popupService,
                           core::Optional<cloud::IUserController> userController,
                           core::Optional<core::SignalBus> signalBus,
                           core::Optional<foundation::LocalizationService> localizationService,
                           core::Optional<ui::FeedbackService> feedbackService,
                           core::Optional<foundation::StandardSetupConfigs> configs) {
    authenticationService_ = authenticationService;
    popupService_ = popupService.Ptr();
    userController_ = userController;
    signalBus_ = signalBus;
    localizationService_ = localizationService;
    feedbackService_ = feedbackService;
    configs_ = configs;
}

void LoginPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
    // The gem currency is looked up by its id and may be missing; gems_ is then null, which
    // OnLoggedIn handles.
    gems_ = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
}

int LoginPopup::RewardAmount() const {
    // Without a configuration the reward is 50 gems. CheckFreeGem shows this amount and OnLoggedIn
    // pays it, so both must keep taking it from here.
    return configs_ && configs_->Data() ? configs_->Data()->FreeGemOnAccount() : 50;
}

void LoginPopup::Initialize() {
    BasePopup::Initialize();
    CheckProvidersLoggedIn();
    if (auto* apple = appleSignIn.Get()) apple->gameObject().SetActive(false);
    engine::ObjectRef<LoginPopup> self(this);
    // The popup's own buttons: their handlers go with it.
    if (auto* facebook = facebookSignIn.Get())
        facebook->onPointerClickEvent.Add([self] {
            if (self) self->OnConnectToFacebookButtonPressed();
        }).Forget();
    if (auto* google = googleSignIn.Get())
        google->onPointerClickEvent.Add([self] {
            if (self) self->OnConnectToGoogleButtonPressed();
        }).Forget();
}

void LoginPopup::PreAppear() {
    BasePopup::PreAppear();
    // The links and the reward may have changed while the popup was hidden, so both are read again
    // at each showing.
    CheckProvidersLoggedIn();
    CheckFreeGem();
}

void LoginPopup::OnDestroy() {
    // Ends the waits that were given this token before the base class takes the popup down.
    lifetime_.Cancel();
    BasePopup::OnDestroy();
}

void LoginPopup::SetLoggedInWithFacebook(bool value) {
    loggedInWithFacebook_ = value;
    if (auto* button = facebookSignIn.Get()) button->IsSignedIn(value);
}

void LoginPopup::SetLoggedInWithGoogle(bool value) {
    loggedInWithGoogle_ = value;
    if (auto* button = googleSignIn.Get()) button->IsSignedIn(value);
}

bool LoginPopup::IsSignedIn(Provider provider) const {
    if (!authenticationService_) return false;
    // Whatever is not Facebook counts as Google here, and likewise in RefreshFlag,
    // OnProviderButtonPressed and CallSignIn, so a third Provider value would need its own branch
    // in each.
    return provider == Provider::Facebook
               ? authenticationService_->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>()
               : authenticationService_->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>();
}

void LoginPopup::RefreshFlag(Provider provider) {
    // Takes the state from the authentication service and not from the outcome of an attempt, so
    // the flag and the button follow the actual link.
    if (provider == Provider::Facebook)
        SetLoggedInWithFacebook(IsSignedIn(provider));
    else
        SetLoggedInWithGoogle(IsSignedIn(provider));
}

void LoginPopup::CheckProvidersLoggedIn() {
    RefreshFlag(Provider::Facebook);
    RefreshFlag(Provider::Google);
}

void LoginPopup::CheckFreeGem() {
    auto user = userController_ ? userController_->User() : nullptr;
    // A profile with a provider login gets no offer: the counter and the gem block are hidden.
    // Without a user the offer is shown.
    if (user && user->LoggedInWithProvider()) {
        if (auto* content = currencyContent.Get()) content->Disappear(0.0f, std::nullopt);
        if (auto* block = freeGemGO.Get()) block->gameObject().SetActive(false);
        return;
    }
    // The counter shows the balance the reward will fly to.
    if (auto* content = currencyContent.Get()) content->Appear(0.0f, std::nullopt);
    if (auto* message = freeGemMsgTMP.Get())
        message->setText(localizationService_ ? localizationService_->GetLocalizedString("connect-and-get-your-gems", "UI")
                                              : "connect-and-get-your-gems");
    if (auto* amount = freeGemAmountTMP.Get()) amount->setText(std::to_string(RewardAmount()));
}

void LoginPopup::SetInteractable(bool active) {
    // The background and close buttons are switched along with the base popup, so they cannot
    // close it while a sign-in has it locked.
    BasePopup::SetInteractable(active);
    if (auto* button = backgroundButton.Get()) button->setInteractable(active);
    if (auto* button = closeButton.Get()) button->setInteractable(active);
}

void LoginPopup::OnConnectToFacebookButtonPressed() {
    OnProviderButtonPressed(Provider::Facebook);
}

void LoginPopup::OnConnectToGoogleButtonPressed() {
    OnProviderButtonPressed(Provider::Google);
}

void LoginPopup::OnProviderButtonPressed(Provider provider) {
    if (!foundation::ApplicationService::HasInternetReachability()) {
        if (auto popups = popupService_.lock()) popups->Show<ui::NoInternetPopup>().Forget();
        return;
    }
    if (!authenticationService_) return;
    if (IsSignedIn(provider)) {
        auto auth = authenticationService_;
        auto users = userController_;
        engine::ObjectRef<LoginPopup> self(this);
        // The casts give both branches one type, which the conditional operator needs.
        std::shared_ptr<cloud::IAuthenticator> authenticator =
            provider == Provider::Facebook
                ? std::static_pointer_cast<cloud::IAuthenticator>(auth->GetAuthenticationProvider<cloud::FacebookAuthenticator>())
                : std::static_pointer_cast<cloud::IAuthenticator>(auth->GetAuthenticationProvider<cloud::GoogleAuthenticator>());
        // Handed to the confirmation popup and run only if the player agrees. The button is
        // refreshed after the sign-out has ended, so that it shows the new state.
        auto confirm = [auth, users, self, authenticator, provider]() -> core::Task<void> {
            auto signOut = auth->SignOut(authenticator);
            co_await signOut;
            if (self) self->RefreshFlag(provider);
            // Only a Facebook link leaves an id in the profile.
            if (provider == Provider::Facebook && users) users->SetFacebookId("").Forget();
        };
        signOut_ = OnSignOut(authenticator, confirm);
        return;
    }
    // This guard lasts until CallSignIn ends. It is needed besides SetInteractable, because
    // ReenableAfterWait makes the popup usable again while a slow sign-in may still be running.
    if (IsClickedToAnyAuthButton) return;
    IsClickedToAnyAuthButton = true;
    attempt_ = CallSignIn(provider);
}

core::Task<void> LoginPopup::ReenableAfterWait() {
    engine::ObjectRef<LoginPopup> self(this);
    auto token = lifetime_.Token();
    // Gives the player the popup back after ReenableSeconds even when the sign-in has not
    // answered, so that it can still be closed.
    co_await core::Tasks::Delay(ReenableSeconds, token);
    if (self) self->SetInteractable(true);
}

core::Task<void> LoginPopup::CallSignIn(Provider provider) {
    engine::ObjectRef<LoginPopup> self(this);
    auto auth = authenticationService_;
    auto users = userController_;
    auto bus = signalBus_;
    const char* tag = provider == Provider::Facebook ? "FB Auth" : "Google Auth";
    SetInteractable(false);
    // Also serves an answer without success, since that branch below does not enable the popup
    // itself.
    ReenableAfterWait().Forget();
    std::shared_ptr<cloud::IAuthenticator> authenticator =
        provider == Provider::Facebook
            ? std::static_pointer_cast<cloud::IAuthenticator>(auth->GetAuthenticationProvider<cloud::FacebookAuthenticator>())
            : std::static_pointer_cast<cloud::IAuthenticator>(auth->GetAuthenticationProvider<cloud::GoogleAuthenticator>());
    auto signIn = auth->SignIn(authenticator);
    // Settle turns a thrown error into an outcome. Without it the code after the wait would be
    // skipped and IsClickedToAnyAuthButton would stay true, blocking further sign-ins.
    auto outcome = co_await core::Tasks::Settle(std::move(signIn));
    if (!self) co_return;
    if (!outcome) {
        core::Log::Error(std::string(tag) + ": the sign-in failed: " + outcome.ErrorText());
        self->SetInteractable(true);
        self->IsClickedToAnyAuthButton = false;
        co_return;
    }
    auto result = auth->AuthenticatorUserResult();
    if (result && result->Success()) {
        self->FireToastNotificationOnLogin(true, static_cast<int>(result->ErrorType()));
        // The reward runs as its own task and is not awaited, so the signal and the release of the
        // click guard do not wait for its delays.
        self->reward_ = self->OnLoggedIn();
        if (bus) bus->Fire(cloud::LoggedInSignal{});
        self->SetInteractable(true);
        // The account id is the player's own; the log keeps the display name only.
        core::Log::Info(std::string(tag) + ": User signed in successfully: " + result->DisplayName());
        // On success Message holds the Facebook id, on failure the error text, so it may be stored
        // in this branch only.
        if (provider == Provider::Facebook && users && result->Message())
            users->SetFacebookId(*result->Message()).Forget();
    } else {
        // A missing result counts as Faulted and leads to the "login-failed" toast.
        const auto errorType = result ? result->ErrorType() : cloud::ErrorType::Faulted;
        self->FireToastNotificationOnLogin(false, static_cast<int>(errorType));
        if (provider == Provider::Facebook)
            core::Log::Info(std::string("Error Type: ") + (errorType == cloud::ErrorType::Canceled ? "Canceled" : "Faulted"));
        core::Log::Info(std::string(tag) + ": Failed to Sign In as a User, Message: " +
                        (result && result->Message() ? *result->Message() : std::string()));
    }
    self->RefreshFlag(provider);
    self->IsClickedToAnyAuthButton = false;
}

core::Task<void> LoginPopup::OnLoggedIn() {
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user || user->LoggedInWithProvider()) co_return; // this profile had its reward
    engine::ObjectRef<LoginPopup> self(this);
    auto token = lifetime_.Token();
    userController_->OnLoggedInWithProvider().Forget();
    if (auto* content = currencyContent.Get()) content->Appear(0.0f, std::nullopt);
    co_await core::Tasks::Delay(RewardDelaySeconds, token);
    if (!self) co_return;
    const int amount = RewardAmount();
    auto gems = self->gems_;
    // The closing step shared by the three ways out below: it waits RewardDelaySeconds once more,
    // then hides the counter and closes the popup. Without a gem currency nothing is paid, but the
    // popup still closes.
    auto finish = [self]() {
        // Captures nothing and takes the popup as a parameter: a coroutine keeps its parameters
        // across a wait, while the captures of a local lambda would be gone by then.
        auto close = [](engine::ObjectRef<LoginPopup> popup) -> core::Task<void> {
            auto token = popup->lifetime_.Token();
            co_await core::Tasks::Delay(RewardDelaySeconds, token);
            if (!popup) co_return;
            if (auto* content = popup->currencyContent.Get()) content->Disappear(std::nullopt, std::nullopt);
            popup->Disappear();
        };
        if (self) close(self).Forget();
    };
    if (!gems) {
        core::Log::Warning(fmt::format("Login: {} gems not added: no gem currency in this scene", amount));
        finish();
        co_return;
    }
    // With an icon, finish goes along as the callback. The other overload is given none, so finish
    // is called here; leaving it out would keep the popup open.
    if (auto* icon = self->gemIconTransform.Get())
        gems->AddCurrency(amount, *icon, {}, finish, 0, false, RewardPlacement);
    else {
        gems->AddCurrency(amount, false, false, RewardPlacement);
        finish();
    }
    core::Log::Info(fmt::format("Login: the account reward of {} gems is paid", amount));
}

core::Task<void> LoginPopup::OnSignOut(std::shared_ptr<cloud::IAuthenticator> provider,
                                       std::function<core::Task<void>()> onConfirm) {
    auto popups = popupService_.lock();
    if (!popups || !provider) co_return;
    engine::ObjectRef<LoginPopup> self(this);
    auto create = popups->Create<SignOutConfirmPopup>();
    SignOutConfirmPopup* created = co_await create;
    if (!created) co_return;
    engine::ObjectRef<SignOutConfirmPopup> confirm(created);
    // Set comes before Appear, so the provider's name is in the text when the popup shows.
    confirm->Set(provider->ProviderId(), std::move(onConfirm));
    confirm->Appear();
    // Also ends when the popup has gone, as no answer can come then. isCompleted means that the
    // player has answered, not that the sign-out has finished.
    auto done = [confirm] { return !confirm || confirm->isCompleted; };
    co_await core::Tasks::WaitUntil(done);
    if (self && confirm && confirm->confirmed) self->FireToastNotificationOnLogout();
}

void LoginPopup::Toast(const std::string& key) {
    if (!feedbackService_) return;
    if (auto* toast = feedbackService_->Create<ui::ToastFeedback>(true))
        toast->SetText(key).Appear();
    else
        core::Log::Warning("Login: the toast could not be shown: " + key);
}

void LoginPopup::FireToastNotificationOnLogin(bool isSuccessful, int errorType) {
    if (isSuccessful)
        Toast("login-successful");
    else
        Toast(errorType == static_cast<int>(cloud::ErrorType::Canceled) ? "login-cancelled" : "login-failed");
}

void LoginPopup::FireToastNotificationOnLogout() {
    Toast("logout-successful");
}

void LoginPopup::OnLogoutButtonPressed() {
    if (authenticationService_) authenticationService_->SignOut();
    CheckProvidersLoggedIn();
}

// ---- the sign-out confirmation

void SignOutConfirmPopup::Construct(core::Optional<foundation::LocalizationService> localizationService) {
    localizationService_ = localizationService;
}

void SignOutConfirmPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void SignOutConfirmPopup::Initialize() {
    BasePopup::Initialize();
    // Provides the text in which Set looks for the word "provider", so this must run before Set.
    if (infoText)
        infoText->setText(localizationService_ ? localizationService_->GetLocalizedString("sign-out-confirm", "UI")
                                               : std::string("Sign out of provider?"));
}

void SignOutConfirmPopup::Set(const std::string& provider, std::function<core::Task<void>()> onConfirm) {
    onConfirm_ = std::move(onConfirm);
    if (!infoText) return;
    // Cuts the last four characters from a longer id: ten characters keep the first six, while an
    // id of four or fewer stays whole.
    const std::string name = provider.size() > 4 ? provider.substr(0, provider.size() - 4) : provider;
    std::string text = infoText->text();
    const std::string word = "provider";
    // The search goes on behind the inserted name, so a name that itself contains the word is not
    // replaced again without end. In "Sign out of provider?" the word is at 12; with a six-letter
    // name the next search starts at 18.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + name.size()))
        text.replace(at, word.size(), name);
    infoText->setText(text);
}

void SignOutConfirmPopup::OnConfirm() {
    // The first answer counts: isCompleted blocks a second press and a later Back. confirmed is
    // set before it because OnSignOut reads confirmed once isCompleted is true.
    if (isCompleted) return;
    confirmed = true;
    if (onConfirm_) confirming_ = onConfirm_();
    isCompleted = true;
    Disappear();
}

void SignOutConfirmPopup::OnBack() {
    if (isCompleted) return;
    // confirmed stays false, so the sign-out callback is not run and OnSignOut shows no toast.
    isCompleted = true;
    Disappear();
}

void SignOutConfirmPopup::OnDestroy() {
    // A popup that goes without an answer counts as Back.
    isCompleted = true;
    BasePopup::OnDestroy();
}

} // namespace social
