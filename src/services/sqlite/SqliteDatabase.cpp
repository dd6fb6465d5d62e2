#include "services/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include "engine/files/Files.h"

namespace services {

SqliteStatement::SqliteStatement(const SqliteDatabase& db, const char* sql) {
    if (!db.Handle() || sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
        stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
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
    // A statement still open somewhere keeps the handle until it is finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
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

bool SqliteDatabase::Open(const std::filesystem::path& file, const char* schema) {
    Close();
    if (!engine::Files::CreateFolders(file.parent_path(), engine::FileAccess::OwnerOnly)) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            // The schema in one transaction: a new database is one commit, not one per table.
            Exec("PRAGMA journal_mode=WAL;") && Transaction([&] { return Exec(schema); }))
            return true;
        if (log_) log_("cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        Close();
        // Keep the unreadable file for a person to look at and start afresh.
        if (attempt == 0 && engine::Files::Exists(file) && !engine::Files::MoveAside(file)) return false;
    }
    return false;
}

} // namespace services
