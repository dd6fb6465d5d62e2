/*
 * Sets up sign-in tests that run without a network or a real player. The fixture points the
 * preferences and the local cloud at a temp folder, then builds the service on real popups and a
 * mocked user controller. A test starts a sign-in, answers the dialog if one opens, and runs
 * frames until the task ends, since the work advances with the frame loop. The result is then read
 * from the service. The local cloud is shared static state, so the teardown has to stop it and
 * clear its fault for the next test.
 */
#pragma once
// The authentication service on a fresh local cloud (temp data folder), with the sign-in dialogs
// answered as a player would, and every log line kept.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/auth/FirebaseAuthenticationService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/widgets/InputField.h"
#include "services/firebase/Auth.h"
#include "services/firebase/LocalCloud.h"
#include "services/social/SignInDialog.h"
#include "services/social/SocialSignIn.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "ui/popups/PopupService.h"

namespace authtest {

using ::testing::NiceMock;

// Replaces the player's data layer, so tests can check which calls a sign-in makes and with what.
// The fixture gives a default action to User() alone; the other methods return gmock's built-in
// default for their type until a test sets an action.
class MockUserController : public cloud::IUserController {
public:
    MOCK_METHOD(bool, IsNewUser, (), (const, override));
    MOCK_METHOD(bool, IsUsingDefaultNick, (), (const, override));
    MOCK_METHOD(std::int32_t, FailStreak, (), (const, override));
    MOCK_METHOD(std::int32_t, OldLeague, (), (const, override));
    MOCK_METHOD(std::int32_t, League, (), (const, override));
    MOCK_METHOD(std::int32_t, TotalGameCount, (), (const, override));
    MOCK_METHOD(float, WinPercentage, (), (const, override));
    // Inside this class the name User means this method, so the type has to be written
    // cloud::User.
    MOCK_METHOD(std::shared_ptr<cloud::User>, User, (), (const, override));
    MOCK_METHOD(core::Task<void>, FetchUserData, (std::string, bool, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SaveUserData, (std::shared_ptr<cloud::User>, core::CancellationToken),
                (override));
    MOCK_METHOD(core::Task<void>, OnDefaultLevelSuccess, (int, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, OnDefaultLevelFail, (core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetFacebookId, (std::string, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<std::optional<cloud::StoreItem>>, PurchaseStoreItem,
                (std::string, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetLeagueActive, (bool, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, UpdateNickname, (std::string, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SoftFetch, (int, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetOldData,
                (std::string, std::int32_t, std::int32_t, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetOldData_V_1_9_7,
                (cloud::DocumentMap<std::int32_t>, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetStarterPackPurchased, (bool, core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, ModifyCurrency, (foundation::CurrencyID, double, core::CancellationToken),
                (override));
    MOCK_METHOD(core::Task<void>, OnLoggedInWithProvider, (core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, OnShare, (core::CancellationToken), (override));
    MOCK_METHOD(core::Task<void>, SetTargetFreeGemClaimDate, (std::int64_t, core::CancellationToken),
                (override));
    MOCK_METHOD(core::Task<void>, SetDailyProgress, (int, int, std::int32_t, core::CancellationToken),
                (override));
    MOCK_METHOD(core::Task<void>, SetDailyTrophies, (int, int, std::int32_t, core::CancellationToken),
                (override));
    MOCK_METHOD(core::Task<void>, SetCloudMessagingToken, (std::string), (override));
    MOCK_METHOD(core::Task<void>, OnChestOpen, (foundation::CurrencyID), (override));
    MOCK_METHOD(core::Task<bool>, OnAvatarPurchased, (std::string), (override));
    MOCK_METHOD(core::Task<bool>, OnAvatarChanged, (std::string), (override));
    MOCK_METHOD(void, OnSignedIn, (std::string), (override));
    MOCK_METHOD(void, SetIsNewUser, (bool), (override));
    MOCK_METHOD(void, SetFailStreak, (std::int32_t), (override));
    MOCK_METHOD(void, SetOldLeague, (std::int32_t), (override));
    MOCK_METHOD(void, SetLeague, (std::int32_t), (override));
    MOCK_METHOD(core::Task<void>, DeleteUserData, (std::string), (override));
    MOCK_METHOD(core::Task<cloud::LeagueUserDetails>, GetLeagueUserData,
                (std::string, core::CancellationToken), (override));
};

// The constructor goes from the outside in: paths, cloud, popups, profile, service. The destructor
// releases the service first, while the cloud it works on is still running.
struct AuthFixture : testsupport::SceneFixture {
    AuthFixture() {
        // Set before the cloud and the service start, so that nothing is read from or written to
        // the machine's real data folder.
        engine::Paths::SetPersistentDataPath(folder.path() / "prefs");
        services::firebase::LocalCloud::Start(folder.path());
        popups->Construct({}, {}, {}, container);
        // Must come before the next line: Return keeps a copy of the pointer as it is then. A test
        // may change the profile's contents, but assigning a new object to the member would not
        // reach the mock.
        profile = std::make_shared<cloud::User>();
        ON_CALL(*userController, User()).WillByDefault(::testing::Return(profile));
        service = std::make_shared<cloud::FirebaseAuthenticationService>(popups, userController);
    }
    ~AuthFixture() override {
        service.reset();
        // A fault set by a test is static and would otherwise carry over into the next one.
        services::firebase::LocalCloud::SetFault(services::firebase::CloudFault::None);
        services::firebase::LocalCloud::Stop();
    }

    // Runs frames until the task ends (at most `seconds` of game time).
    void Await(const core::Task<void>& task, double seconds = 2) {
        // Frames are counted at 60 a second with two to spare, so the default 2 s allows 122. The
        // task's Result is never read here, so a failed sign-in doesn't surface in this call;
        // tests have to look at the service or the log.
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, static_cast<std::int64_t>(seconds * 60) + 2);
        ASSERT_TRUE(task.IsCompleted());
    }
    // Answers the open sign-in dialog with `account` (nothing: cancels it).
    void Answer(const std::optional<std::string>& account) {
        // A frame is run first so that a sign-in just started can open its dialog, and another at
        // the end so that the answer can reach the waiting task.
        RunFrames(1);
        auto* dialog = services::social::SignInDialog::Current();
        // Leaves only this method; the test is marked failed but its caller goes on.
        ASSERT_NE(dialog, nullptr) << "no sign-in dialog is open";
        if (!account) {
            // An empty optional cancels. An empty string is different: it is typed into the field
            // and accepted.
            dialog->Cancel();
        } else {
            dialog->field->setText(*account);
            dialog->Accept();
        }
        RunFrames(1);
    }
    // One complete sign-in through the service, the dialog answered with `account` when one opens.
    std::shared_ptr<cloud::IAuthenticatorUser> SignInWith(std::shared_ptr<cloud::IAuthenticator> provider,
                                                          const std::optional<std::string>& account = {}) {
        // The sign-in has to start before the answer, as it is what opens the dialog, and its task
        // is awaited only afterwards.
        auto task = service->SignIn(provider);
        // Here an empty account means that no dialog is expected, not that it is cancelled. If one
        // does open, nobody answers it and Await fails at its time limit. To test a cancel, call
        // SignIn and then Answer with an empty optional.
        if (account) Answer(account);
        Await(task);
        return service->AuthenticatorUserResult();
    }
    // Passes no account because this provider asks the player nothing.
    std::shared_ptr<cloud::IAuthenticatorUser> SignInAnonymously() {
        return SignInWith(service->GetAuthenticationProvider<cloud::AnonymousAuthenticator>());
    }
    static services::firebase::FirebaseAuth& Auth() {
        return services::firebase::FirebaseAuth::DefaultInstance();
    }

    // Declared first among these members, so it is destroyed after them and the folder outlasts
    // whatever still uses it.
    test::TempFolder folder;
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    // Created before the service and destroyed after it, so the lines logged while the service is
    // built or released are kept too.
    core::LogCapture log;
    std::shared_ptr<ui::PopupService> popups = std::make_shared<ui::PopupService>();
    std::shared_ptr<NiceMock<MockUserController>> userController =
        std::make_shared<NiceMock<MockUserController>>();
    std::shared_ptr<cloud::User> profile;
    // Reset by hand in the destructor; left to member destruction it would outlive the local
    // cloud.
    std::shared_ptr<cloud::FirebaseAuthenticationService> service;
};

} // namespace authtest
