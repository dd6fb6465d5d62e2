/*
 * Opens the login popup through a real popup service and connects or disconnects Google and
 * Facebook with the sign-in dialog answered by the test. An anonymous player is signed in before
 * each test, and the providers are then connected to that session. Mocked user controller calls
 * keep the rewarded flag in the profile and list the Facebook ids written, while a subscription
 * counts the logged-in signals. The popup may close itself after a rewarded sign-in, so tests
 * fetch or open it again before going on.
 */
#include <memory>
#include <string>
#include <vector>

#include "cloud/auth/AuthFixture.h"
#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/GoogleAuthenticator.h"
#include "cloud/CloudSignals.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContextService.h"
#include "social/LoginPopup.h"
#include "social/SocialPopupTemplates.h"
#include "ui/buttons/BaseAuthButton.h"

namespace {

using ::testing::_;

struct LoginPopupTest : authtest::AuthFixture {
    // The popup service is instantiated from the container, so the bindings come before it, and it
    // is bound itself only once it exists. The signal is declared before it is subscribed to.
    LoginPopupTest() {
        social::EnsureSocialPopupTemplates(PELLUM_CONTENT_DIR);
        bus->DeclareSignal<cloud::LoggedInSignal>();
        loggedIn = bus->Subscribe<cloud::LoggedInSignal>([this](const cloud::LoggedInSignal&) { ++signals; });
        main->Bind<ui::PopupService::Settings>().FromInstance(std::make_shared<ui::PopupService::Settings>());
        main->Bind<foundation::ContextService>().FromInstance(context);
        main->Bind<cloud::IUserController>().FromInstance(userController);
        main->Bind<cloud::IAuthenticationService>().FromInstance(service);
        main->Bind<core::SignalBus>().FromInstance(bus);
        context->AddContainer(main);
        screens = main->Instantiate<ui::PopupService>();
        main->Bind<ui::PopupService>().FromInstance(screens);
        screens->SetCanvas(&engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>());
        // The profile keeps the flag as the user controller does.
        ON_CALL(*userController, OnLoggedInWithProvider(_)).WillByDefault([this](core::CancellationToken) {
            profile->SetLoggedInWithProvider(true);
            return core::Tasks::CompletedTask();
        });
        // Every write is listed, including an empty id, which is how a cleared Facebook id shows
        // up.
        ON_CALL(*userController, SetFacebookId(_, _)).WillByDefault([this](std::string id, core::CancellationToken) {
            facebookIds.push_back(id);
            return core::Tasks::CompletedTask();
        });
    }
    // This is in SetUp and not in the constructor because a gtest ASSERT returns from its
    // function, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(SignInAnonymously()->Success()); }
    // Gives null when the popup has not finished opening within half a second, so callers check
    // the pointer before using it.
    social::LoginPopup* Open() {
        auto shown = screens->Show<social::LoginPopup>();
        RunSeconds(0.5);
        return shown.IsCompleted() ? shown.Result().Get() : nullptr;
    }
    // A provider button's tap with the sign-in dialog answered as `account`.
    void SignIn(social::LoginPopup& popup, bool facebook, const std::string& account) {
        if (facebook)
            popup.OnConnectToFacebookButtonPressed();
        else
            popup.OnConnectToGoogleButtonPressed();
        // The answer comes after the tap, since the tap is what opens the dialog. The attempt is
        // awaited next, and two more seconds let the reward's flight and the closing finish.
        Answer(account);
        Await(popup.Attempt(), 5);
        RunSeconds(2);
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    core::Subscription loggedIn;
    int signals = 0;
    std::vector<std::string> facebookIds;
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    std::shared_ptr<ui::PopupService> screens;
};

TEST_F(LoginPopupTest, TheFirstConnectionOfAProfileIsRewardedOnceWhicheverProviderFollows) {
    // The expectation has no action of its own, so the fixture's ON_CALL still runs and sets the
    // profile's flag. The single call has to hold across both sign-ins below.
    EXPECT_CALL(*userController, OnLoggedInWithProvider(_)).Times(1);
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->freeGemGO->gameObject().activeSelf());
    EXPECT_EQ(popup->freeGemAmountTMP->text(), "50");
    EXPECT_FALSE(popup->appleSignIn->gameObject().activeSelf());
    // The raw pointer can't tell whether the popup still exists; this reference turns false once
    // it is destroyed.
    engine::ObjectRef<social::LoginPopup> first(popup);
    SignIn(*popup, false, "ann@gmail.com");
    EXPECT_TRUE(service->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>());
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(first) << "the popup closes after the reward's flight";

    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->freeGemGO->gameObject().activeSelf()) << "no offer for a rewarded profile";
    EXPECT_TRUE(popup->LoggedInWithGoogle());
    SignIn(*popup, true, "Ann Smith");
    // The signal is raised for each provider's sign-in, though only the first is rewarded.
    EXPECT_EQ(signals, 2);
    EXPECT_TRUE(popup->LoggedInWithFacebook());
    ASSERT_EQ(facebookIds.size(), 1u);
    EXPECT_FALSE(facebookIds[0].empty()) << "a Facebook sign-in records the Facebook id";
}

TEST_F(LoginPopupTest, SigningOutAsksFirstNamesTheProviderAndClearsOnlyTheFacebookId) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    SignIn(*popup, true, "Ann Smith");
    // The rewarded sign-in may have closed the popup, so the old pointer is not used again. It is
    // looked up anew, and opened if it has gone.
    popup = screens->Get<social::LoginPopup>();
    if (!popup || popup->IsDestroyed()) popup = Open();
    ASSERT_NE(popup, nullptr);
    // Drops the id written by the sign-in, so that anything listed from here on comes from signing
    // out.
    facebookIds.clear();

    // Back: nothing changes.
    popup->OnConnectToFacebookButtonPressed();
    RunSeconds(0.5);
    auto* confirm = screens->Get<social::SignOutConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->infoText->text().find("facebook"), std::string::npos) << confirm->infoText->text();
    // The word "provider" must not be left in the text, which catches a placeholder that was not
    // replaced by the name.
    EXPECT_EQ(confirm->infoText->text().find("provider"), std::string::npos);
    confirm->OnBack();
    RunSeconds(0.5);
    EXPECT_TRUE(service->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>());
    EXPECT_TRUE(facebookIds.empty());

    // Confirm: signed out, the label offers signing in again, the id is cleared.
    popup->OnConnectToFacebookButtonPressed();
    RunSeconds(0.5);
    // Looked up again, as the earlier confirm popup was dismissed with Back.
    confirm = screens->Get<social::SignOutConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirm();
    RunSeconds(1);
    EXPECT_FALSE(service->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>());
    EXPECT_FALSE(popup->LoggedInWithFacebook());
    // Exactly one write, of an empty id: clearing goes through the same SetFacebookId call as
    // storing.
    EXPECT_EQ(facebookIds, (std::vector<std::string>{""}));

    // Google's sign-out leaves the Facebook id alone.
    SignIn(*popup, false, "ann@gmail.com");
    facebookIds.clear();
    popup->OnConnectToGoogleButtonPressed();
    RunSeconds(0.5);
    confirm = screens->Get<social::SignOutConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->infoText->text().find("google"), std::string::npos);
    confirm->OnConfirm();
    RunSeconds(1);
    EXPECT_FALSE(service->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>());
    EXPECT_TRUE(facebookIds.empty());
}

TEST_F(LoginPopupTest, ACancelledSignInChangesNothingAndASecondTapWhileOneRunsIsIgnored) {
    // A cancelled dialog must not count as a connection, so the reward's call may not happen at
    // all.
    EXPECT_CALL(*userController, OnLoggedInWithProvider(_)).Times(0);
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnConnectToGoogleButtonPressed();
    // The flag is already up while the dialog waits for its answer; this is the state in which the
    // second tap arrives.
    EXPECT_TRUE(popup->IsClickedToAnyAuthButton);
    popup->OnConnectToFacebookButtonPressed(); // ignored: one attempt at a time
    // No account stands for the player cancelling the dialog.
    Answer(std::nullopt);
    Await(popup->Attempt(), 5);
    EXPECT_FALSE(popup->IsClickedToAnyAuthButton);
    EXPECT_FALSE(popup->LoggedInWithGoogle());
    EXPECT_EQ(signals, 0);
    // Had the Facebook tap opened a dialog of its own, it would still be waiting here, since only
    // one answer was given.
    EXPECT_EQ(services::social::SignInDialog::Current(), nullptr) << "no second dialog was opened";
}

} // namespace
