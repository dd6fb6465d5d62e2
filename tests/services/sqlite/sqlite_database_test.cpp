// What a store does with a damaged, empty or locked file, and who may read it.
#include <fstream>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "services/sqlite/SqliteDatabase.h"
#include "support/TempFolder.h"

using services::SqliteDatabase;
using services::SqliteStatement;

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS items(name TEXT PRIMARY KEY);";

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t MovedAsideCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& name : Names(folder))
        if (name.find(".corrupt-") != std::string::npos) ++count;
    return count;
}

struct Logged {
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    bool Contains(const std::string& fragment) const {
        for (const auto& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST(SqliteDatabase, ADamagedOrEmptyFileIsMovedAsideLoggedAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::string content;
        const char* logged;
    };
    const Case cases[] = {
        {"not a database", std::string(4096, 'x'), "moved aside"},
        {"an empty file", "", "empty file"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const auto file = folder / "store.db";
        std::ofstream(file, std::ios::binary) << c.content;
        Logged log;
        SqliteDatabase db(log.sink());
        ASSERT_TRUE(db.Open(file, kSchema)) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_FALSE(db.MovedAside().empty()) << c.what;
        EXPECT_EQ(MovedAsideCount(folder.path()), 1u) << c.what;
        EXPECT_TRUE(SqliteStatement(db, "INSERT INTO items VALUES('a')").Run()) << c.what;
    }
}

TEST(SqliteDatabase, AStoreLockedByAnotherConnectionIsNotTakenForDamage) {
    test::TempFolder folder;
    const auto file = folder / "store.db";
    {
        SqliteDatabase first(nullptr);
        ASSERT_TRUE(first.Open(file, kSchema));
        ASSERT_TRUE(SqliteStatement(first, "INSERT INTO items VALUES('kept')").Run());
    }
    // Another game holds the store, with every other connection shut out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "INSERT INTO items VALUES('other');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    Logged log;
    SqliteDatabase second(log.sink());
    second.SetBusyTimeoutMs(20);
    EXPECT_FALSE(second.Open(file, kSchema));
    EXPECT_TRUE(log.Contains("locked")) << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_TRUE(second.MovedAside().empty());
    EXPECT_EQ(MovedAsideCount(folder.path()), 0u);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Once the other game is gone the store opens with everything in it.
    SqliteDatabase third(nullptr);
    ASSERT_TRUE(third.Open(file, kSchema));
    SqliteStatement count(third, "SELECT COUNT(*) FROM items");
    ASSERT_TRUE(count.NextRow());
    EXPECT_EQ(count.Int(0), 2);
}

TEST(SqliteDatabase, TheStoreAndItsSideFilesAreOwnerOnlyWhateverTheUmask) {
    test::TempFolder folder;
    test::ScopedUmask open(0);
    const auto store = folder / "backend";
    const auto file = store / "store.db";
    // Opens the store, writes to it while open and checks every file of it.
    const auto openAndCheck = [&](const char* item) {
        SqliteDatabase db(nullptr);
        ASSERT_TRUE(db.Open(file, kSchema));
        ASSERT_TRUE(SqliteStatement(db, (std::string("INSERT INTO items VALUES('") + item + "')").c_str()).Run());
        EXPECT_TRUE(engine::Files::Exists(file.string() + "-wal"));
        EXPECT_EQ(test::ModeOf(store), 0700u);
        for (const auto& name : Names(store))
            EXPECT_EQ(test::ModeOf(store / name), 0600u) << name;
    };
    openAndCheck("a");
    // A store of an older game, readable by everyone, in a folder open to everyone.
    ::chmod(file.c_str(), 0644);
    ::chmod(store.c_str(), 0755);
    openAndCheck("b");
}

TEST(SqliteDatabase, AReusedStatementStartsAfreshEvenWhenTheLastUseStoppedPartWay) {
    test::TempFolder folder;
    Logged logged;
    SqliteDatabase db(logged.sink());
    ASSERT_TRUE(db.Open(folder / "store.db", kSchema));
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(SqliteStatement(db, "INSERT INTO items(name) VALUES(?1)").Bind(1, std::string(name)).Run());
    EXPECT_EQ(db.KeptStatementCount(), 1u); // three inserts, one prepared statement

    constexpr const char* kAfter = "SELECT name FROM items WHERE name > ?1 ORDER BY name";
    {
        // Left after its first row, holding its binding.
        SqliteStatement partWay(db, kAfter);
        partWay.Bind(1, std::string("a"));
        ASSERT_TRUE(partWay.NextRow());
        EXPECT_EQ(partWay.Text(0), "b");
        // The same SQL while that one is live gets a statement of its own.
        SqliteStatement nested(db, kAfter);
        nested.Bind(1, std::string("b"));
        ASSERT_TRUE(nested.NextRow());
        EXPECT_EQ(nested.Text(0), "c");
        ASSERT_TRUE(partWay.NextRow());
        EXPECT_EQ(partWay.Text(0), "c");
    }
    {
        // No binding and no position carried over: an unbound ?1 is NULL and matches nothing.
        SqliteStatement again(db, kAfter);
        EXPECT_FALSE(again.NextRow());
    }
    {
        SqliteStatement again(db, kAfter);
        again.Bind(1, std::string(""));
        std::vector<std::string> names;
        while (again.NextRow())
            names.push_back(again.Text(0));
        EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    }
    // The statement a part-way query kept is reset: another connection can still write.
    SqliteDatabase other(logged.sink());
    other.SetBusyTimeoutMs(0);
    ASSERT_TRUE(other.Open(folder / "store.db", kSchema));
    EXPECT_TRUE(SqliteStatement(other, "INSERT INTO items(name) VALUES('d')").Run());
    EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
}

TEST(SqliteDatabase, AStatementThatOutlivesItsConnectionEndsSafelyAndIsNotReused) {
    test::TempFolder folder;
    Logged logged;
    SqliteDatabase db(logged.sink());
    ASSERT_TRUE(db.Open(folder / "store.db", kSchema));
    ASSERT_TRUE(SqliteStatement(db, "INSERT INTO items(name) VALUES('a')").Run());
    {
        SqliteStatement live(db, "SELECT name FROM items");
        ASSERT_TRUE(live.NextRow());
        db.Close();
        EXPECT_EQ(db.KeptStatementCount(), 0u);
        // Reopened while the old statement still lives: it must not be handed to the new connection.
        ASSERT_TRUE(db.Open(folder / "store.db", kSchema));
    }
    EXPECT_EQ(db.KeptStatementCount(), 0u);
    SqliteStatement fresh(db, "SELECT name FROM items");
    ASSERT_TRUE(fresh.NextRow());
    EXPECT_EQ(fresh.Text(0), "a");
}
