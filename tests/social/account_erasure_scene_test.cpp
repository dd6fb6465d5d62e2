/*
 * Erases a player's account against the local cloud and checks the order of the steps and what
 * remains when one of them fails. The user controller and the room service write each deletion
 * into one shared journal, so a test compares the whole sequence at once. The expected order is
 * profile, room record, account, then the save file and preferences of this device. A failure at
 * any step must leave the later ones undone. The restart is a separate call, counted by a fake
 * restarter.
 */
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cloud/auth/AuthFixture.h"
#include "core/tasks/Waits.h"
#include "foundation/save/SaveService.h"
#include "services/firebase/Firestore.h"
#include "social/AccountErasure.h"
#include "social/SocialPorts.h"
#include "social/SocialFakes.h"

namespace {

using services::firebase::CloudFault;
using services::firebase::LocalCloud;
using social::ErasureOutcome;
using socialtest::RoomRecord;

struct CountingRestarter final : social::IGameRestarter {
    int restarts = 0;
    void Restart() override { ++restarts; }
};

// The frame's wait makes the error arrive through the awaited task and not out of the call itself.
core::Task<void> Refused() {
    co_await core::Tasks::NextFrame();
    throw std::runtime_error("the document could not be deleted");
}

// Sixty seconds is far beyond the five that Erase waits by default, so an erasure that still
// finishes in time has given up on this step by its own limit.
core::Task<void> NeverAnswers() {
    co_await core::Tasks::Delay(60.0);
}

enum class ProfileAnswer { Deletes, Refuses, Hangs };

struct AccountErasureTest : authtest::AuthFixture {
    // RoomRecord uses its journal pointer without a null check, so it is set first. The save file
    // and the preference are written out here to give every test local data that can be lost or
    // kept.
    AccountErasureTest() {
        room->journal = &journal;
        erasure = std::make_shared<social::AccountErasure>(service, userController, room, save, restarter);
        save->Set("Korvel.DataService.Nick", std::string("Ann"));
        save->Write();
        engine::PlayerPrefs::SetString("Korvel.Something", "kept until erased");
        engine::PlayerPrefs::SaveNow();
    }
    // A later call replaces the earlier answer, as the newest ON_CALL wins. The journal entry is
    // made before the answer is chosen, so a refused or hanging deletion still shows as "profile".
    void AnswerProfileDeletion(ProfileAnswer answer) {
        ON_CALL(*userController, DeleteUserData(::testing::_)).WillByDefault([this, answer](std::string) {
            journal.push_back("profile");
            switch (answer) {
            case ProfileAnswer::Refuses: return Refused();
            case ProfileAnswer::Hangs: return NeverAnswers();
            case ProfileAnswer::Deletes: break;
            }
            return core::Tasks::CompletedTask();
        });
    }
    // Seconds are turned into frames at 60 a second, so the default 5 allows 300 frames. A task
    // that has not finished fails the check and gives Failed, since its result can't be read;
    // without that check a hang would look like the expected failure.
    ErasureOutcome Erase(double seconds = 5) {
        auto task = erasure->Erase();
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, static_cast<std::int64_t>(seconds * 60));
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : ErasureOutcome::Failed;
    }
    bool LocalDataKept() const {
        return std::filesystem::exists(save->SaveFullPath()) && engine::PlayerPrefs::HasKey("Korvel.Something");
    }

    std::vector<std::string> journal;
    std::shared_ptr<RoomRecord> room = std::make_shared<RoomRecord>();
    std::shared_ptr<foundation::SaveService> save = std::make_shared<foundation::SaveService>();
    std::shared_ptr<CountingRestarter> restarter = std::make_shared<CountingRestarter>();
    std::shared_ptr<social::AccountErasure> erasure;
};

TEST_F(AccountErasureTest, TheCloudRecordsGoFirstThenTheAccountThenThisDevicesData) {
    ASSERT_TRUE(SignInAnonymously()->Success());
    AnswerProfileDeletion(ProfileAnswer::Deletes);
    // The hook runs after RoomRecord has written "record", which is why "account present" comes
    // last in the journal.
    room->onDelete = [this] {
        // The account still exists while the cloud records go.
        journal.push_back(Auth().CurrentUser() ? "account present" : "account gone");
    };
    EXPECT_EQ(Erase(), ErasureOutcome::Erased);
    EXPECT_EQ(journal, (std::vector<std::string>{"profile", "record", "account present"}));
    EXPECT_EQ(Auth().CurrentUser(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(save->SaveFullPath()));
    EXPECT_FALSE(save->Has("Korvel.DataService.Nick"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Korvel.Something"));
    EXPECT_EQ(services::firebase::FirebaseFirestore::PendingWriteCount(), 0);
    EXPECT_EQ(restarter->restarts, 0) << "the restart is the caller's";
    erasure->RestartClean();
    EXPECT_EQ(restarter->restarts, 1);
}

// The cases share one sign-in, so each must leave the account in place for the next one.
TEST_F(AccountErasureTest, AFailedOrLateStepStopsTheErasureAndKeepsWhatFollows) {
    struct Case {
        const char* name;
        ProfileAnswer profile;
        bool recordRemoves;
        bool accountFails;
        std::vector<std::string> steps;
    } cases[] = {
        {"profile refused", ProfileAnswer::Refuses, true, false, {"profile"}},
        {"profile too slow", ProfileAnswer::Hangs, true, false, {"profile"}},
        {"record refused", ProfileAnswer::Deletes, false, false, {"profile", "record"}},
        {"account refused", ProfileAnswer::Deletes, true, true, {"profile", "record"}},
    };
    ASSERT_TRUE(SignInAnonymously()->Success());
    const std::string uid = Auth().CurrentUser()->UserId;
    for (const auto& c : cases) {
        journal.clear();
        AnswerProfileDeletion(c.profile);
        room->removes = c.recordRemoves;
        // The cloud fault is switched on only during the record's deletion. The steps before it
        // meet a working cloud, and the account's deletion is the first to run into the error.
        room->onDelete = [&c] {
            if (c.accountFails) LocalCloud::SetFault(CloudFault::Error);
        };
        EXPECT_EQ(Erase(), ErasureOutcome::Failed) << c.name;
        // Cleared before the next case, which would otherwise start with a broken cloud.
        LocalCloud::SetFault(CloudFault::None);
        EXPECT_EQ(journal, c.steps) << c.name;
        ASSERT_NE(Auth().CurrentUser(), nullptr) << c.name;
        // The same id shows that the old account survived and was not replaced by a fresh
        // anonymous one.
        EXPECT_EQ(Auth().CurrentUser()->UserId, uid) << c.name;
        EXPECT_TRUE(LocalDataKept()) << c.name;
    }
    EXPECT_EQ(restarter->restarts, 0);
}

// The profile's deletion is set to succeed, so only the missing sign-in can be what stops the
// erasure.
TEST_F(AccountErasureTest, WithoutASignedInPlayerNothingIsErased) {
    AnswerProfileDeletion(ProfileAnswer::Deletes);
    EXPECT_EQ(Erase(), ErasureOutcome::NoUser);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(LocalDataKept());
}

} // namespace
