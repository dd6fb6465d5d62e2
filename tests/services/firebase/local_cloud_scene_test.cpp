/*
 * Drives the local cloud's Firestore, sign-in and realtime database through their public calls,
 * over a store in a temporary folder, with faults switched on and off in between. The fixture
 * seeds one content document and starts the cloud; a test then reads or writes and lets the loop
 * run until the task is done. A refusal arrives as an exception inside the task, which ErrorOf and
 * AuthErrorOf turn into a code to compare. Restart over the same folder plays the app being closed
 * and opened again.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "cloud/AwaitFixture.h"
#include "core/tasks/Task.h"
#include "services/firebase/Auth.h"
#include "services/firebase/Database.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;

namespace {

struct LocalCloudTest : cloudtest::AwaitFixture {
    LocalCloudTest() {
        // The seed file has to be there before the start, which is given its folder;
        // levels/main.json then turns up as the document levels/main.
        std::filesystem::create_directories(seed.path() / "levels");
        std::ofstream(seed.path() / "levels" / "main.json") << R"({"abc":{"Order":1}})";
        Restart();
    }
    ~LocalCloudTest() override {
        // Fault and persistence are set through static calls and a shared instance, not held by
        // the fixture, so they are put back here lest they reach into the next test.
        LocalCloud::SetFault(CloudFault::None);
        FirebaseDatabase::DefaultInstance().SetPersistenceEnabled(false);
        LocalCloud::Stop();
    }
    void Restart() {
        LocalCloud::Stop();
        // ASSERT_TRUE needs a function that returns void, so it could not stand in the constructor
        // itself.
        ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));
    }
    // Tells three outcomes apart: no value when the task did not fail or is still running at the
    // limit, the code of a CloudException, and Ok for a failure of another type. A comparison with
    // an expected error code thus fails for the first and the last.
    template <typename T> std::optional<CloudErrorCode> ErrorOf(core::Task<T> task, double seconds = 1) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        // The limit grows with the seconds: 1 gives 1 * 60 + 2 = 62, the number AuthErrorOf passes
        // directly.
        loop.RunUntil(done, static_cast<std::int64_t>(seconds * 60) + 2);
        if (!task.IsFaulted()) return std::nullopt;
        try {
            task.Result();
        } catch (const CloudException& e) {
            return e.Code();
        } catch (...) {
        }
        return CloudErrorCode::Ok;
    }
    template <typename T> std::optional<AuthError> AuthErrorOf(core::Task<T> task) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, 62);
        if (!task.IsFaulted()) return std::nullopt;
        try {
            task.Result();
        } catch (const FirebaseAuthException& e) {
            return e.ErrorCode();
        } catch (...) {
        }
        return AuthError::None;
    }
    std::shared_ptr<FirebaseAuthUser> SignInAnonymously() {
        return Await(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync());
    }
    DocumentReference Users(const std::string& id) {
        return FirebaseFirestore::DefaultInstance().Collection("users").Document(id);
    }

    // Members are destroyed after the destructor's body, so the cloud has been stopped before its
    // folders go.
    test::TempFolder data;
    test::TempFolder seed;
};

} // namespace

TEST_F(LocalCloudTest, ContentIsSeededOnceAndReadOnlyForTheGame) {
    auto levels = FirebaseFirestore::DefaultInstance().Document("levels/main");
    auto snapshot = Await(levels.GetSnapshotAsync(Source::Server));
    ASSERT_TRUE(snapshot.Exists());
    EXPECT_EQ(snapshot.ToDictionary()["abc"]["Order"], 1);
    // Signed in first, so the refusal below concerns the document and not a missing user.
    SignInAnonymously();
    EXPECT_EQ(ErrorOf(levels.SetAsync(Json{{"abc", 2}})), CloudErrorCode::PermissionDenied);
    // The refused write does not stay on the device either.
    EXPECT_EQ(Await(levels.GetSnapshotAsync(Source::Cache)).ToDictionary()["abc"]["Order"], 1);
}

TEST_F(LocalCloudTest, AUserWritesOnlyItsOwnDocumentAndItSurvivesARestart) {
    auto user = SignInAnonymously();
    Await(Users(user->UserId)
              .SetAsync(Json{{"Nick", "Ann"}, {"Win", FieldValue::Increment(std::int64_t{1})}},
                        SetOptions::MergeAll()));
    EXPECT_EQ(ErrorOf(Users("someone-else").SetAsync(Json{{"Nick", "Eve"}})),
              CloudErrorCode::PermissionDenied);
    // Another player's profile is not readable either.
    EXPECT_EQ(ErrorOf(Users("someone-else").GetSnapshotAsync(Source::Server)), CloudErrorCode::PermissionDenied);

    Restart();
    ASSERT_NE(FirebaseAuth::DefaultInstance().CurrentUser(), nullptr);
    EXPECT_EQ(FirebaseAuth::DefaultInstance().CurrentUser()->UserId, user->UserId);
    // The increment found no Win field and counted from zero, so the value read after the restart
    // is 1.
    auto snapshot = Await(Users(user->UserId).GetSnapshotAsync(Source::Server));
    EXPECT_EQ(snapshot.ToDictionary(), (Json{{"Nick", "Ann"}, {"Win", 1}}));
}

TEST_F(LocalCloudTest, OfflineReadsComeFromTheDeviceAndWritesWaitForTheServer) {
    auto user = SignInAnonymously();
    auto doc = Users(user->UserId);
    Await(doc.SetAsync(Json{{"Win", 1}}, SetOptions::MergeAll()));
    Await(doc.GetSnapshotAsync(Source::Server));

    LocalCloud::SetFault(CloudFault::Offline);
    EXPECT_EQ(ErrorOf(doc.GetSnapshotAsync(Source::Server)), CloudErrorCode::Unavailable);
    // Source::Default may answer from the device, but this document has no copy there, so it fails
    // like a server read.
    EXPECT_EQ(ErrorOf(Users("never-read").GetSnapshotAsync(Source::Default)), CloudErrorCode::Unavailable);
    // The device applies the increment to its copy, 1 + 1 = 2, while the task stays open because
    // the server has not taken the write.
    auto write = doc.SetAsync(Json{{"Win", FieldValue::Increment(std::int64_t{1})}}, SetOptions::MergeAll());
    RunSeconds(2);
    EXPECT_FALSE(write.IsCompleted());
    auto offline = Await(doc.GetSnapshotAsync(Source::Default));
    EXPECT_TRUE(offline.IsFromCache());
    EXPECT_EQ(offline.ToDictionary()["Win"], 2); // the device shows its own write at once

    // The waiting write outlives the app and is delivered by the next run once the server is back.
    write = {};
    Restart();
    EXPECT_EQ(FirebaseFirestore::PendingWriteCount(), 1);
    LocalCloud::SetFault(CloudFault::None);
    // Delivers within the call: the count is zero right after it, without the loop running. The
    // server then holds 2, not 3, so the increment was counted once although the device had
    // already shown it.
    FirebaseFirestore::DeliverWaitingWrites();
    EXPECT_EQ(FirebaseFirestore::PendingWriteCount(), 0);
    EXPECT_EQ(Await(doc.GetSnapshotAsync(Source::Server)).ToDictionary()["Win"], 2);
}

TEST_F(LocalCloudTest, AWriteMadeOfflineCompletesWhenTheServerComesBack) {
    auto user = SignInAnonymously();
    LocalCloud::SetFault(CloudFault::Offline);
    auto write = Users(user->UserId).SetAsync(Json{{"Nick", "Ann"}}, SetOptions::MergeAll());
    RunSeconds(1);
    EXPECT_FALSE(write.IsCompleted());
    LocalCloud::SetFault(CloudFault::None);
    // Here the task is still held, and it completes once the fault is lifted; no call of
    // DeliverWaitingWrites is needed.
    Await(write);
    EXPECT_TRUE(Await(Users(user->UserId).GetSnapshotAsync(Source::Server)).Exists());
}

TEST_F(LocalCloudTest, SlowAndFailingServersAnswerAsTheyShould) {
    auto user = SignInAnonymously();
    auto doc = Users(user->UserId);
    LocalCloud::SetSlowSeconds(4);
    LocalCloud::SetFault(CloudFault::Slow);
    auto slow = doc.GetSnapshotAsync(Source::Server);
    // With 4 seconds set, the read is still open at 3.9 and done by 4.1.
    RunSeconds(3.9);
    EXPECT_FALSE(slow.IsCompleted());
    RunSeconds(0.2);
    EXPECT_TRUE(slow.IsCompleted());

    LocalCloud::SetFault(CloudFault::Error);
    EXPECT_EQ(ErrorOf(doc.GetSnapshotAsync(Source::Server)), CloudErrorCode::Internal);
    EXPECT_EQ(ErrorOf(doc.SetAsync(Json{{"A", 1}})), CloudErrorCode::Internal);
    LocalCloud::SetFault(CloudFault::None);
    // The set refused above created nothing, and an update needs an existing document. The cache
    // read below shows that neither write left a trace on the device, unlike a write made offline,
    // which stays and waits.
    EXPECT_EQ(ErrorOf(doc.UpdateAsync(Json{{"A", 1}})), CloudErrorCode::NotFound);
    EXPECT_FALSE(Await(doc.GetSnapshotAsync(Source::Cache)).Exists());
}

TEST_F(LocalCloudTest, EmailAccountsCheckTheirPasswordsAndReportFirebaseCodes) {
    auto& auth = FirebaseAuth::DefaultInstance();
    EXPECT_EQ(AuthErrorOf(auth.CreateUserWithEmailAndPasswordAsync("ann@example.org", "123")),
              AuthError::WeakPassword);
    EXPECT_EQ(AuthErrorOf(auth.CreateUserWithEmailAndPasswordAsync("not-an-address", "secret1")),
              AuthError::InvalidEmail);
    // Created with capitals and used in lower case below: both spellings name one account, so a
    // second creation is refused and the sign-in reaches the same id.
    auto created = Await(auth.CreateUserWithEmailAndPasswordAsync("Ann@Example.org", "secret1"));
    EXPECT_FALSE(created->IsAnonymous);
    EXPECT_EQ(AuthErrorOf(auth.CreateUserWithEmailAndPasswordAsync("ann@example.org", "other12")),
              AuthError::EmailAlreadyInUse);
    auth.SignOut();
    EXPECT_EQ(auth.CurrentUser(), nullptr);
    EXPECT_EQ(AuthErrorOf(auth.SignInWithEmailAndPasswordAsync("ann@example.org", "wrong12")),
              AuthError::WrongPassword);
    // No account was created for this address, so the sign-in fails before any password could
    // match.
    EXPECT_EQ(
        static_cast<int>(*AuthErrorOf(auth.SignInWithEmailAndPasswordAsync("bob@example.org", "secret1"))),
        14);
    EXPECT_EQ(Await(auth.SignInWithEmailAndPasswordAsync("ann@example.org", "secret1"))->UserId,
              created->UserId);
}

TEST_F(LocalCloudTest, SocialCredentialsAreCheckedAndLinkOnlyOnce) {
    auto& auth = FirebaseAuth::DefaultInstance();
    const std::string token =
        LocalIdentityTokens::Issue(GoogleAuthProvider::ProviderId, "g-1", "ann@example.org", "Ann");
    // A token that was not issued here, or for another provider, proves nothing.
    EXPECT_EQ(AuthErrorOf(auth.SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(token + "x", ""))),
              AuthError::InvalidCredential);
    EXPECT_EQ(AuthErrorOf(auth.SignInWithCredentialAsync(FacebookAuthProvider::GetCredential(token))),
              AuthError::InvalidCredential);

    auto guest = SignInAnonymously();
    auto linked = Await(guest->LinkWithCredentialAsync(GoogleAuthProvider::GetCredential(token, "")));
    EXPECT_EQ(linked->UserId, guest->UserId);
    EXPECT_FALSE(linked->IsAnonymous);
    EXPECT_EQ(linked->DisplayName, "Ann");
    EXPECT_EQ(AuthErrorOf(linked->LinkWithCredentialAsync(GoogleAuthProvider::GetCredential(token, ""))),
              AuthError::ProviderAlreadyLinked);

    // The token already belongs to the first guest, so a second account cannot take it; linking it
    // again to the same account gave a different error above.
    auto other = SignInAnonymously();
    EXPECT_EQ(static_cast<int>(
                  *AuthErrorOf(other->LinkWithCredentialAsync(GoogleAuthProvider::GetCredential(token, "")))),
              10);
    // Signing in with it reaches the account it is linked to.
    EXPECT_EQ(Await(auth.SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(token, "")))->UserId,
              guest->UserId);
    auto unlinked = Await(auth.CurrentUser()->UnlinkAsync(GoogleAuthProvider::ProviderId));
    EXPECT_TRUE(unlinked->ProviderData.empty());
    EXPECT_EQ(AuthErrorOf(unlinked->UnlinkAsync(GoogleAuthProvider::ProviderId)), AuthError::NoSuchProvider);
}

TEST_F(LocalCloudTest, AuthNeedsTheServerButKnowsItsUserOffline) {
    auto user = SignInAnonymously();
    LocalCloud::SetFault(CloudFault::Offline);
    EXPECT_EQ(AuthErrorOf(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync()),
              AuthError::NetworkRequestFailed);
    ASSERT_NE(FirebaseAuth::DefaultInstance().CurrentUser(), nullptr);
    EXPECT_EQ(FirebaseAuth::DefaultInstance().CurrentUser()->UserId, user->UserId);
    LocalCloud::SetFault(CloudFault::None);
    // Deletion waits until the server is back, and it also ends the session: no current user is
    // left.
    Await(user->DeleteAsync());
    EXPECT_EQ(FirebaseAuth::DefaultInstance().CurrentUser(), nullptr);
}

TEST_F(LocalCloudTest, TheRealtimeTreeKeepsPathsAndRunsOnDisconnectOperations) {
    auto& db = FirebaseDatabase::DefaultInstance();
    const Json record{{"n", "Ann"}, {"s", 10}, {"pG", 1}, {"o", false}, {"a", ""}, {"cWS", 0}};
    EXPECT_EQ(ErrorOf(db.GetReference("Leagues/League_1/0/R0-1/ann/o").SetValueAsync(true)),
              CloudErrorCode::PermissionDenied);
    const std::string uid = SignInAnonymously()->UserId;
    // Sets the whole tree at once, with two players in one room. nlohmann reads a list of pairs
    // that start with a text as an object, so the nested braces become keys and not arrays.
    ASSERT_TRUE(LocalCloud::AdminSetRealtimeTree(
        Json{{"LeagueRefs", {{"curr", "1"}}}, {"Leagues", {{"League_1", {{"0", {{"R0-1", {{uid, record}, {"bob", record}}}}}}}}}}));
    db.SetPersistenceEnabled(true);
    auto room = db.GetReference("Leagues/League_1/0/R0-1");
    Await(room.Child(uid).UpdateChildrenAsync(Json{{"n", "Annie"}, {"o", true}}));
    auto snapshot = Await(room.GetValueAsync());
    EXPECT_EQ(snapshot.ChildrenCount(), 2);
    // The signed-in player's key is random, so "bob" is looked up by key, not by place.
    std::vector<std::string> keys;
    for (const auto& child : snapshot.Children()) keys.push_back(child.Key());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "bob"), keys.end());
    EXPECT_EQ(Await(room.Child(uid + "/n").GetValueAsync()).Value(), "Annie");

    // This registers the operation without running it; the value stays true until
    // RunDisconnectOperations applies it.
    room.Child(uid + "/o").OnDisconnect().SetValue(false);
    LocalCloud::SetFault(CloudFault::Offline);
    // Offline, the device answers from its copy (which has not seen the disconnect yet).
    EXPECT_EQ(Await(room.Child(uid + "/o").GetValueAsync()).Value(), true);
    LocalCloud::SetFault(CloudFault::None);
    LocalCloud::RunDisconnectOperations();
    EXPECT_EQ(Await(room.Child(uid + "/o").GetValueAsync()).Value(), false);
}
