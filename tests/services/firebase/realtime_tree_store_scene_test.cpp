/*
 * Checks that reads of the realtime tree follow the rows in the SQLite stores, even when something
 * other than the cloud's own API changed them. The fixture starts LocalCloud on temporary folders
 * and puts "1" at LeagueRefs/curr. A test then reads once through FirebaseDatabase, changes a row
 * through a second SQLite connection or writes through the API, and reads again. The server's tree
 * and the device's cached copy live in separate database files, so the offline tests can tell
 * which one answered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "cloud/AwaitFixture.h"
#include "core/json/Json.h"
#include "services/firebase/Auth.h"
#include "services/firebase/Database.h"
#include "services/firebase/LocalCloud.h"
#include "services/sqlite/SqliteDatabase.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;

namespace {

// The realtime tree is kept parsed between reads; these tests change the stored rows behind its back.
struct RealtimeTreeStoreTest : cloudtest::AwaitFixture {
    // The seed file is written before Start is given its folder. EXPECT is used because gtest's
    // ASSERT macros return from the function, which a constructor does not allow.
    RealtimeTreeStoreTest() {
        std::ofstream(seed.path() / "LeaguesEndTime.json") << R"({"0":"2027-01-04T00:00:00Z"})";
        EXPECT_TRUE(LocalCloud::Start(data.path(), seed.path()));
        EXPECT_TRUE(LocalCloud::AdminSetRealtimeValue("LeagueRefs", Json{{"curr", "1"}}));
    }
    // The fault and the persistence switch are reached through statics and would outlast this
    // test, so both are put back. This body runs before the TempFolder members are destroyed, so
    // the cloud stops while its folders still exist.
    ~RealtimeTreeStoreTest() override {
        LocalCloud::SetFault(CloudFault::None);
        FirebaseDatabase::DefaultInstance().SetPersistenceEnabled(false);
        LocalCloud::Stop();
    }
    Json Read(const std::string& path) {
        return Await(FirebaseDatabase::DefaultInstance().GetReference(path).GetValueAsync()).Value();
    }
    // Another connection to a store file, as another process on the same folder would hold.
    void Elsewhere(const std::string& store, const std::string& sql, const std::string& text = {}) {
        services::SqliteDatabase other(nullptr);
        // Any store name other than "server" selects the device's cache file.
        const auto file = store == "server" ? data.path() / "cloud" / "server" / "cloud.db"
                                            : data.path() / "cloud" / "device" / "cache.db";
        // The harmless SELECT stands in the place of a schema: this connection creates no tables
        // and relies on the ones the cloud has already made.
        ASSERT_TRUE(other.Open(file, "SELECT 1;"));
        services::SqliteStatement statement(other, sql.c_str());
        // Statements without a placeholder, such as the DELETE, pass no text and skip the binding.
        if (!text.empty()) statement.Bind(1, text);
        ASSERT_TRUE(statement.Run());
    }
    // The stored row as another reader sees it.
    std::string StoredServerTree() {
        services::SqliteDatabase other(nullptr);
        EXPECT_TRUE(other.Open(data.path() / "cloud" / "server" / "cloud.db", "SELECT 1;"));
        services::SqliteStatement select(other, "SELECT data FROM realtime WHERE id = 1");
        // A missing row reads as an empty string, so a lost tree shows up as a failed comparison.
        return select.NextRow() ? select.Text(0) : std::string();
    }

    test::TempFolder data;
    test::TempFolder seed;
};

// The whole tree is one JSON text in the row with id 1, so replacing that row replaces everything.
const char* kPutServer = "INSERT OR REPLACE INTO realtime(id, data) VALUES(1, ?1)";

} // namespace

TEST_F(RealtimeTreeStoreTest, AReadSeesEveryChangeOfTheStoredTree) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Json expected; // at LeagueRefs/curr afterwards
    };
    const Case cases[] = {
        {"another process writes the tree",
         [this] { Elsewhere("server", kPutServer, R"({"LeagueRefs":{"curr":"7"}})"); }, "7"},
        {"another process stores what is not a tree",
         [this] { Elsewhere("server", kPutServer, "[1,2]"); }, nullptr},
        {"another process stores text that does not parse",
         [this] { Elsewhere("server", kPutServer, R"({"LeagueRefs":)"); }, nullptr},
        {"another process removes the tree", [this] { Elsewhere("server", "DELETE FROM realtime"); }, nullptr},
        {"a write inside a transaction that is rolled back",
         [] {
             // Returning false rolls the transaction back. The "9" written inside must vanish from
             // the kept tree as well as from the row, or the next read would show a value that was
             // never committed.
             LocalCloud::Server().Transaction([] {
                 LocalCloud::AdminSetRealtimeValue("LeagueRefs", Json{{"curr", "9"}});
                 return false;
             });
         },
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a good tree again, because the one before may have left broken
        // text or no row at all.
        ASSERT_TRUE(LocalCloud::AdminSetRealtimeTree(Json{{"LeagueRefs", {{"curr", "1"}}}}));
        ASSERT_EQ(Read("LeagueRefs/curr"), "1"); // the tree is kept from here on
        c.change();
        // Where the stored text is unusable or gone the answer is null, not the last good value
        // "1".
        EXPECT_EQ(Read("LeagueRefs/curr"), c.expected);
        EXPECT_EQ(LocalCloud::AdminRealtimeTree()["LeagueRefs"]["curr"], c.expected);
    }
}

TEST_F(RealtimeTreeStoreTest, TheDevicesCopyIsReadAsStoredWhileOffline) {
    FirebaseDatabase::DefaultInstance().SetPersistenceEnabled(true);
    ASSERT_EQ(Read("LeagueRefs/curr"), "1"); // the device keeps a copy of what it read
    LocalCloud::SetFault(CloudFault::Offline);
    // With the server out of reach, this "1" can come only from the device's side.
    ASSERT_EQ(Read("LeagueRefs/curr"), "1");
    Elsewhere("device", "INSERT OR REPLACE INTO cached_realtime(id, data) VALUES(1, ?1)",
              R"({"LeagueRefs":{"curr":"5"}})");
    // The server's row still holds "1" and only the device's row holds "5", so a "5" proves that
    // the cached row itself was read again.
    EXPECT_EQ(Read("LeagueRefs/curr"), "5");
}

TEST_F(RealtimeTreeStoreTest, WritesReachTheStoreAndARefusedOneChangesNothing) {
    auto& auth = FirebaseAuth::DefaultInstance();
    const std::string uid = Await(auth.SignInAnonymouslyAsync())->UserId;
    const Json record{{"n", "Ann"}, {"s", 10}, {"pG", 1}, {"o", false}, {"a", ""}, {"cWS", 0}};
    // The record is placed by the admin call under the signed-in user's id, which makes it the one
    // record this user writes below.
    ASSERT_TRUE(LocalCloud::AdminSetRealtimeValue("Leagues", Json{{"League_1", {{"0", {{"R0-1", {{uid, record}}}}}}}}));
    auto& db = FirebaseDatabase::DefaultInstance();
    db.SetPersistenceEnabled(true);
    const std::string mine = "Leagues/League_1/0/R0-1/" + uid;
    ASSERT_EQ(Read(mine + "/s"), 10);

    Json played = record;
    played["s"] = 30;
    played["pG"] = 2;
    Await(db.GetReference(mine).SetValueAsync(played));
    // SetValueAsync replaces the record, while UpdateChildrenAsync changes only the named child:
    // "o" becomes true and "s" keeps the 30 set just before.
    Await(db.GetReference(mine).UpdateChildrenAsync(Json{{"o", true}}));
    EXPECT_EQ(Read(mine + "/o"), true);
    EXPECT_EQ(Read(mine + "/s"), 30);
    // The row must hold exactly the text that the current tree serialises to, so a write that
    // reached only memory would fail here.
    EXPECT_EQ(StoredServerTree(), core::WriteJson(LocalCloud::AdminRealtimeTree()));
    EXPECT_EQ(core::ParseJson(StoredServerTree()).value->at("Leagues")["League_1"]["0"]["R0-1"][uid]["s"], 30);

    // Another player's record is not this player's to write: the server and the device keep theirs.
    const std::string before = StoredServerTree();
    auto refused = db.GetReference("LeagueRefs/curr").SetValueAsync("2");
    std::function<bool()> done = [refused] { return refused.IsCompleted(); };
    // The wait is bounded, so a write that never completes fails the check below instead of
    // hanging the test.
    loop.RunUntil(done, 62);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(StoredServerTree(), before);
    EXPECT_EQ(Read("LeagueRefs/curr"), "1");
    // Going offline switches the read to the device's copy, which must not have kept the refused
    // "2".
    LocalCloud::SetFault(CloudFault::Offline);
    EXPECT_EQ(Read("LeagueRefs/curr"), "1");
}
