#include "services/sqlite/SqliteDatabase.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/Files.h"

namespace services {

SqliteStatement::SqliteStatement(const SqliteDatabase& db, const char* sql) : db_(db), stmt_(db.Take(sql)) {}

SqliteStatement::~SqliteStatement() {
    db_.Give(stmt_);
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& text) {
    if (stmt_) sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

bool SqliteStatement::NextRow() {
    return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW;
}

bool SqliteStatement::Run() {
    return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE;
}

std::string SqliteStatement::Text(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Close() {
    for (auto& [sql, stmt] : idle_)
        sqlite3_finalize(stmt);
    idle_.clear();
    // A statement still open somewhere keeps the handle until it is finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqliteDatabase::Take(const char* sql) const {
    if (!db_) return nullptr;
    if (const auto it = idle_.find(sql); it != idle_.end()) {
        sqlite3_stmt* stmt = it->second;
        idle_.erase(it);
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void SqliteDatabase::Give(sqlite3_stmt* stmt) const {
    if (!stmt) return;
    // Reset first: a query left part-way holds its read lock until then.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A statement of a connection closed (or reopened) meanwhile, or one too many, is not kept.
    if (sqlite3_db_handle(stmt) != db_ || idle_.size() >= kMaxKeptStatements ||
        !idle_.emplace(sqlite3_sql(stmt), stmt).second)
        sqlite3_finalize(stmt);
}

bool SqliteDatabase::Exec(const char* sql) {
    char* error = nullptr;
    if (!db_ || sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        if (log_) log_(std::string("database error: ") + (error ? error : "not open"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

int SqliteDatabase::Changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

std::int64_t SqliteDatabase::LastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool SqliteDatabase::Transaction(const std::function<bool()>& work) {
    if (!Exec("BEGIN IMMEDIATE;")) return false;
    if (!work()) {
        Exec("ROLLBACK;");
        return false;
    }
    return Exec("COMMIT;");
}

namespace {

// A new store file is made owner-only before SQLite sees it; an old one is made so. SQLite gives its
// -wal, -shm and -journal files the mode of the database file.
bool PrepareOwnerOnlyFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const std::string path = file.string() + side;
        if (::access(path.c_str(), F_OK) == 0) ::chmod(path.c_str(), 0600);
    }
    return ok;
}

bool IsEmptyFile(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

// Only these answers mean the file itself is damaged; "locked", "busy", "read-only", "out of memory"
// and the like say nothing about its content.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

} // namespace

bool SqliteDatabase::Open(const std::filesystem::path& file, const char* schema) {
    Close();
    movedAside_.clear();
    if (!engine::Files::CreateFolders(file.parent_path(), engine::FileAccess::OwnerOnly)) return false;
    // A store left empty (a crash before its first write, or a damaged disk) holds nothing to keep, but
    // it is not a store either: moved aside and logged like any other damaged one.
    if (IsEmptyFile(file)) {
        if (log_) log_("the store " + file.string() + " is an empty file; moving it aside");
        auto aside = engine::Files::MoveAside(file);
        if (!aside) return false;
        movedAside_ = *aside;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!PrepareOwnerOnlyFile(file)) {
            if (log_) log_("cannot open " + file.string() + ": " + std::strerror(errno));
            return false;
        }
        int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, busyTimeoutMs_);
            // The stand-ins' stores are small and read through the system's file cache anyway: a page
            // cache of its own per connection is kept to a quarter of SQLite's default 2 MB.
            Exec("PRAGMA cache_size=-512;");
            // The schema in one transaction: a new database is one commit, not one per table.
            if (Exec("PRAGMA journal_mode=WAL;") && Transaction([&] { return Exec(schema); })) return true;
            code = sqlite3_errcode(db_);
        }
        if (log_) log_("cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        Close();
        // Another game (or a tool) holding the store is no damage: it stays as it is.
        if (!IsDamage(code)) return false;
        // Keep the unreadable file for a person to look at and start afresh.
        if (attempt == 0 && engine::Files::Exists(file)) {
            auto aside = engine::Files::MoveAside(file);
            if (!aside) return false;
            if (log_) log_("the damaged store was moved aside to " + aside->string());
            movedAside_ = *aside;
            // Its side files belong to the old store, not to the fresh one.
            for (const char* side : {"-wal", "-shm", "-journal"}) {
                const std::filesystem::path path = file.string() + side;
                if (engine::Files::Exists(path)) engine::Files::MoveAside(path);
            }
        }
    }
    return false;
}

} // namespace services
