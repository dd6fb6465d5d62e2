#pragma once
// A SQLite database file of a stand-in, and its prepared statements. Values are always bound, never
// spliced into SQL. Not thread-safe: each owner serialises its calls.
// A statement goes back to its database when it ends and the next statement of the same SQL reuses it
// (reset, bindings cleared): seeding and the league server run the same few statements hundreds of
// times at a start, and preparing each anew was a good part of that work.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

class SqliteDatabase;

class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    SqliteStatement& Bind(int index, const std::string& text);
    SqliteStatement& Bind(int index, std::int64_t value);
    // True while a row is there to read.
    bool NextRow();
    // Runs a statement that returns no rows.
    bool Run();
    std::string Text(int column) const;
    std::int64_t Int(int column) const;

private:
    const SqliteDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase {
public:
    // `log` receives the database's error lines (the owner decides where they go).
    explicit SqliteDatabase(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // How long a call waits for another connection's lock before it answers "database is locked".
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens or creates `file` and runs `schema`. The file and its folder are owner-only (the side
    // files SQLite makes take the file's mode). A file that is not a database, or an empty one, is
    // moved aside and logged, and a fresh one starts; a store that is only locked by another
    // connection is left alone. False when nothing could be opened.
    bool Open(const std::filesystem::path& file, const char* schema);
    // Where the last Open moved a damaged store (empty when it did not).
    const std::filesystem::path& MovedAside() const { return movedAside_; }
    // For tests: the busy timeout of the next Open.
    void SetBusyTimeoutMs(int ms) { busyTimeoutMs_ = ms; }
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }

    bool Exec(const char* sql);
    // Rows changed by the last statement.
    int Changes() const;
    std::int64_t LastInsertRowId() const;
    // Runs `work` inside one transaction; rolled back when it answers false.
    bool Transaction(const std::function<bool()>& work);

    // Prepared statements kept for reuse (for tests).
    std::size_t KeptStatementCount() const { return idle_.size(); }

private:
    friend class SqliteStatement;
    // A statement has to stay within reach of the cache: dynamic SQL would otherwise grow it forever.
    static constexpr std::size_t kMaxKeptStatements = 64;
    // An idle prepared statement of `sql`, or a fresh one (null when it does not prepare).
    sqlite3_stmt* Take(const char* sql) const;
    // A statement that has ended: kept for the next use of its SQL, or finalised.
    void Give(sqlite3_stmt* stmt) const;

    std::function<void(const std::string&)> log_;
    sqlite3* db_ = nullptr;
    std::filesystem::path movedAside_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    // By SQL text; a statement in use is not here, so two live statements never share one.
    mutable std::unordered_map<std::string, sqlite3_stmt*> idle_;
};

} // namespace services
