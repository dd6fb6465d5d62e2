// The loss of one of the local cloud's stores, or of one document, never costs the player's progress
// or account: the other copy wins and the damaged one is kept aside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cloud/AwaitFixture.h"
#include "core/log/Log.h"
#include "services/firebase/Auth.h"
#include "services/firebase/FieldValue.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;
using services::SqliteStatement;

namespace {

struct LocalCloudRecoveryTest : cloudtest::AwaitFixture {
    LocalCloudRecoveryTest() { Restart(); }
    ~LocalCloudRecoveryTest() override { LocalCloud::Stop(); }
    void Restart() {
        LocalCloud::Stop();
        ASSERT_TRUE(LocalCloud::Start(data.path()));
    }
    DocumentReference Profile() const {
        return FirebaseFirestore::DefaultInstance().Collection("users").Document(uid);
    }
    // A signed-in player at level 41 whose profile both stores hold.
    void PlayerWithProgress() {
        uid = Await(FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync())->UserId;
        Await(Profile().SetAsync(Json{{"CurrentLevelIndex", 41}, {"Nick", "Ann"}}, SetOptions::MergeAll()));
        Await(Profile().GetSnapshotAsync(Source::Server));
    }
    std::filesystem::path Store(const char* which) const {
        return data.path() / "cloud" / which / (std::string(which) == "server" ? "cloud.db" : "cache.db");
    }
    std::size_t MovedAside(const char* which) const {
        std::size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Store(which).parent_path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
        return n;
    }
    void Damage(const char* which, const std::string& content) {
        LocalCloud::Stop();
        std::ofstream(Store(which), std::ios::binary | std::ios::trunc) << content;
        Restart();
    }
    std::string SignedIn() const {
        auto user = FirebaseAuth::DefaultInstance().CurrentUser();
        return user ? user->UserId : std::string();
    }

    test::TempFolder data;
    std::string uid;
};

} // namespace

TEST_F(LocalCloudRecoveryTest, ALostServerStoreGetsTheAccountAndProfileBackFromTheDevice) {
    PlayerWithProgress();
    core::LogCapture log;
    Damage("server", std::string(8192, '\x5a'));
    EXPECT_EQ(MovedAside("server"), 1u);
    EXPECT_TRUE(log.Contains("restored from this device's copy"));
    EXPECT_EQ(SignedIn(), uid);
    auto snapshot = Await(Profile().GetSnapshotAsync(Source::Server));
    ASSERT_TRUE(snapshot.Exists()) << "the server must not answer that the profile is missing";
    EXPECT_EQ(snapshot.ToDictionary()["CurrentLevelIndex"], 41);
    // The account is known to the server again: the player keeps writing to it.
    Await(Profile().SetAsync(Json{{"CurrentLevelIndex", FieldValue::Increment(std::int64_t{1})}},
                             SetOptions::MergeAll()));
    EXPECT_EQ(Await(Profile().GetSnapshotAsync(Source::Server)).ToDictionary()["CurrentLevelIndex"], 42);
}

TEST_F(LocalCloudRecoveryTest, ALostOrEmptyDeviceStoreKeepsTheSignedInAccount) {
    for (const std::string content : {std::string(8192, '\x5a'), std::string()}) {
        PlayerWithProgress();
        core::LogCapture log;
        Damage("device", content);
        EXPECT_TRUE(log.Contains(content.empty() ? "empty file" : "moved aside")) << content.size();
        EXPECT_EQ(SignedIn(), uid) << "no new anonymous account for a lost device store";
        EXPECT_EQ(Await(Profile().GetSnapshotAsync(Source::Server)).ToDictionary()["CurrentLevelIndex"], 41);
        FirebaseAuth::DefaultInstance().SignOut();
    }
    EXPECT_EQ(MovedAside("device"), 2u);
    // A player who signed out stays signed out.
    Restart();
    EXPECT_EQ(SignedIn(), "");
}

TEST_F(LocalCloudRecoveryTest, AnUnreadableProfileDocumentIsNeverReadAsMissing) {
    PlayerWithProgress();
    const auto damage = [&] {
        SqliteStatement(LocalCloud::Server(), "UPDATE documents SET data = '{\"Current' WHERE path = ?1")
            .Bind(1, "users/" + uid)
            .Run();
    };

    // This device has a copy: it wins and goes back to the server; the damaged text is kept.
    damage();
    auto snapshot = Await(Profile().GetSnapshotAsync(Source::Server));
    ASSERT_TRUE(snapshot.Exists());
    EXPECT_EQ(snapshot.ToDictionary()["CurrentLevelIndex"], 41);
    SqliteStatement kept(LocalCloud::Server(), "SELECT data FROM damaged_documents WHERE path = ?1");
    kept.Bind(1, "users/" + uid);
    ASSERT_TRUE(kept.NextRow());
    EXPECT_EQ(kept.Text(0), "{\"Current");

    // A write on top of a damaged document lands on the device's copy, not on nothing.
    damage();
    Await(Profile().SetAsync(Json{{"CurrentLevelIndex", FieldValue::Increment(std::int64_t{1})}},
                             SetOptions::MergeAll()));
    EXPECT_EQ(Await(Profile().GetSnapshotAsync(Source::Server)).ToDictionary(),
              (Json{{"CurrentLevelIndex", 42}, {"Nick", "Ann"}}));

    // Without a copy anywhere the read fails: the caller must not take it for a new player.
    damage();
    SqliteStatement(LocalCloud::Device(), "DELETE FROM cached_documents").Run();
    bool failed = false;
    try {
        Await(Profile().GetSnapshotAsync(Source::Server));
    } catch (const CloudException& e) {
        failed = e.Code() == CloudErrorCode::Internal;
    }
    EXPECT_TRUE(failed);
}
