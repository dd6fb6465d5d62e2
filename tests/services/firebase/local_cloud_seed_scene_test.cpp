/*
 * Checks how the files of a seed folder become the content of a new server store. A test writes
 * its files first, then starts the cloud, then reads back through Firestore, the realtime database
 * or plain SQL. The log capture belongs to the fixture, so it is in place before a start and the
 * messages can be checked too. Later starts keep what the store holds, so a test that needs fresh
 * seeding must remove the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/log/Log.h"
#include "core/tasks/Task.h"
#include "services/firebase/Database.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "services/sqlite/SqliteDatabase.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using core::Json;
using namespace services::firebase;

namespace {

struct LocalCloudSeedTest : testsupport::SceneFixture {
    ~LocalCloudSeedTest() override { LocalCloud::Stop(); }

    // Creates the folders on the way and replaces an existing file, which the tests use to change
    // content between two starts.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = seed.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    template <typename T> T Await(core::Task<T> task) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, 10);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    Json Realtime(const std::string& path) {
        return Await(FirebaseDatabase::DefaultInstance().GetReference(path).GetValueAsync()).Value();
    }
    Json Document(const std::string& path) {
        return Await(FirebaseFirestore::DefaultInstance().Document(path).GetSnapshotAsync(Source::Server))
            .ToDictionary();
    }

    test::TempFolder data;
    test::TempFolder seed;
    core::LogCapture log;
};

TEST_F(LocalCloudSeedTest, StorePricesAndLeagueNodesAreSeededIntoANewServer) {
    Write("levels/main.json", R"({"a": {"Order": 0}})");
    Write("StoreItems/main.json", R"({"items": [{"id": "gems_100", "price": "0.99"}]})");
    // A file at the top of the folder becomes a realtime node here, while levels/main.json above
    // becomes a document named after its path.
    Write("LeagueInfo.json",
          R"({"0": {"Title": "bronze", "Level": 1}, "1": {"Title": "silver", "Level": 1}})");
    // One child per file: the end times are texts, not documents.
    Write("LeaguesEndTime/0.json", R"("2027-01-03 00:00:00")");
    Write("LeaguesEndTime/1.json", R"("-1")");
    ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));

    EXPECT_EQ(Document("StoreItems/main")["items"][0]["id"], "gems_100");
    EXPECT_EQ(Realtime("LeagueInfo/1/Title"), "silver");
    EXPECT_EQ(Realtime("LeaguesEndTime"), (Json{{"0", "2027-01-03 00:00:00"}, {"1", "-1"}}));
    // The end-time folder is a realtime node, not a Firestore collection.
    EXPECT_FALSE(Await(FirebaseFirestore::DefaultInstance()
                           .Document("LeaguesEndTime/0")
                           .GetSnapshotAsync(Source::Server))
                     .Exists());
    EXPECT_TRUE(log.Contains("[LocalCloud] realtime node seeded: LeagueInfo"));
    EXPECT_FALSE(log.Contains("no content for"));

    // Seeded once: a later start keeps what the server holds.
    LocalCloud::Stop();
    Write("LeagueInfo.json", R"({"0": {"Title": "changed"}})");
    // Messages of the first start would otherwise count in the check below.
    log.Clear();
    ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));
    EXPECT_EQ(Realtime("LeagueInfo/0/Title"), "bronze");
    EXPECT_FALSE(log.Contains("content seeded"));
}

TEST_F(LocalCloudSeedTest, MissingOrBrokenContentIsLoggedAndTheRestIsSeeded) {
    Write("levels/main.json", R"({"a": {"Order": 0}})");
    // A file that does not parse counts as absent: LeagueInfo is reported twice, as broken and as
    // having no content. Start still succeeds and levels/main is seeded.
    Write("LeagueInfo.json", "{broken");
    ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));
    EXPECT_EQ(Document("levels/main")["a"]["Order"], 0);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "does not parse"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "no content for the realtime node LeagueInfo"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "no content for the realtime node LeaguesEndTime"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "no content for the document StoreItems/main"));
    EXPECT_FALSE(Realtime("LeagueInfo").is_object());
}

// A content document is checked by a quick reader first: it must take and refuse what nlohmann's
// reader does, forms it does not read itself included.
TEST_F(LocalCloudSeedTest, ContentDocumentsAreTakenExactlyWhenTheyAreJsonObjects) {
    // Among the forms are escapes with a surrogate pair, blanks around an object, a byte order
    // mark, invalid UTF-8, a raw control character, a number too large for a double, a long
    // integer that still fits one, and a lone surrogate.
    const std::string texts[] = {
        R"({"a": [1, -2, 3.5e2, true, null, "x\u00e9\ud83d\ude00"]})",
        "{broken",
        R"({"a": 1} x)",
        "[1, 2]",
        "  \n{}\t",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "{\"bad\": \"\xC3\x28\"}",
        "{\"ctl\": \"a\x01b\"}",
        R"({"big": 1e999})",
        R"({"huge": 123456789012345678901234567890})",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({"lone": "\udc00"})",
        "",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i)
        Write("Daily/" + std::to_string(i) + ".json", texts[i]);
    ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const auto first = texts[i].find_first_not_of(" \t\r\n");
        // The expectation is worked out rather than listed. For the fifth text, blanks are skipped
        // to the brace at position 3, so a row is expected; the text with a byte order mark starts
        // with another byte, so none is. The npos test keeps the empty text from being indexed.
        const bool object = Json::accept(texts[i]) && first != std::string::npos && texts[i][first] == '{';
        // Read by SQL, so what counts is whether seeding stored a row, not how a later read takes
        // it.
        services::SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
        select.Bind(1, "Daily/" + std::to_string(i));
        EXPECT_EQ(select.NextRow(), object) << texts[i];
    }
}

TEST_F(LocalCloudSeedTest, TheFirstReadOfASeededDocumentGetsWhatTheStoreHoldsThen) {
    struct Case {
        const char* name;
        const char* content;                // levels/main.json
        std::function<void()> beforeRead;   // after the first start, before the first read
        Json expected;                      // the read document (null: not there)
    };
    // Writes through a second connection while the cloud is running, so the change bypasses the
    // cloud's own calls.
    const auto elsewhere = [](const std::filesystem::path& data) {
        services::SqliteDatabase other(nullptr);
        ASSERT_TRUE(other.Open(data / "cloud" / "server" / "cloud.db", "SELECT 1;"));
        services::SqliteStatement put(other, "UPDATE documents SET data = ?1 WHERE path = 'levels/main'");
        ASSERT_TRUE(put.Bind(1, std::string(R"({"b":2})")).Run());
    };
    // In the third row the file says a is 1, but the table holds b as 2 by the time of the read;
    // the answer must come from the table, not from what was seeded.
    const Case cases[] = {
        {"as seeded", R"( {"a": {"Order": 0}} )", [] {}, Json{{"a", {{"Order", 0}}}}},
        {"written over by an administrator", R"({"a": 1})",
         [] { LocalCloud::AdminSetDocument("levels/main", Json{{"c", 3}}); }, Json{{"c", 3}}},
        {"changed by another process", R"({"a": 1})", [&] { elsewhere(data.path()); }, Json{{"b", 2}}},
        {"content that does not parse", R"({"a": )", [] {}, nullptr},
        {"content that is no object", R"([{"a": 1}])", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalCloud::Stop();
        // Removed between the stop and the start; left in place, the store would keep an earlier
        // row's document, since content is seeded once.
        std::filesystem::remove_all(data.path() / "cloud");
        Write("levels/main.json", c.content);
        ASSERT_TRUE(LocalCloud::Start(data.path(), seed.path()));
        c.beforeRead();
        const auto read = Await(FirebaseFirestore::DefaultInstance().Document("levels/main").GetSnapshotAsync(Source::Server));
        // A null expectation means no document: content that does not parse or is no object is not
        // stored, though the start itself succeeds.
        EXPECT_EQ(read.Exists(), !c.expected.is_null());
        if (!c.expected.is_null()) {
            EXPECT_EQ(read.ToDictionary(), c.expected);
        }
        // A second read parses what is stored.
        EXPECT_EQ(Document("levels/main"), read.ToDictionary());
    }
}

} // namespace
