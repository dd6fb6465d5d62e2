/*
 * Keeps players, their refresh tokens and their network accounts in three SQLite tables tied
 * together by the player id. Open has to succeed first: until then the lookups return nothing, the
 * writes false and the count zero. Tokens and network secrets arrive already hashed and are stored
 * and returned as given, so comparing them is left to the caller. Deleting or banning a player
 * only sets columns on its row; its tokens and networks stay.
 */
#include "services/sondel/SondelPlayerStore.h"

#include "core/log/Log.h"
#include "services/crypto/Crypto.h"
#include "services/sondel/SondelBackendLog.h"
#include "services/sqlite/SqliteDatabase.h"

namespace services {
namespace {

// Run at every Open, so IF NOT EXISTS leaves existing tables as they are; a column added here
// reaches an older store only through Migrate. The key of `networks` gives a network account to
// one player at a time.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, customer_id TEXT NOT NULL, "
    "created INTEGER NOT NULL, migrated INTEGER NOT NULL DEFAULT 0, data TEXT NOT NULL DEFAULT "
    "'{}', "
    "deleted INTEGER NOT NULL DEFAULT 0, banned INTEGER NOT NULL DEFAULT 0, ban_reason TEXT NOT "
    "NULL "
    "DEFAULT '', banned_until INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS refresh_tokens(token_hash TEXT PRIMARY KEY, player_id TEXT NOT "
    "NULL, parent_hash TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS networks(network TEXT NOT NULL, network_id TEXT NOT NULL, "
    "player_id TEXT "
    "NOT NULL, secret_hash TEXT NOT NULL, PRIMARY KEY(network, network_id));";

// Gives two hex digits for each random byte, letters in upper case: 10 bytes make 20 characters.
std::string NewId(std::size_t bytes) {
    std::string hex = crypto::ToHex(crypto::RandomBytes(bytes));
    for (char& c : hex)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return hex;
}

} // namespace

// The callback reads `opening_` when a line is logged, not when it is built. `opening_` is
// declared before `db_`, so it is set before the database exists and outlives it.
SondelPlayerStore::SondelPlayerStore()
    : db_([this](const std::string& line) {
          // Opening happens on the main thread and may use the game's log; the server's threads may not.
          if (opening_)
              core::Log::Error("[SondelBackend] cannot open the player store: " + line);
          else
              BackendLog("player store: " + line);
      }) {}

SondelPlayerStore::~SondelPlayerStore() = default;

void SondelPlayerStore::Close() {
    db_.Close();
}

bool SondelPlayerStore::Open(const std::filesystem::path& folder) {
    opening_ = true;
    // The schema goes first because Migrate looks into a table it creates. The flag stays set
    // across both, so migration errors also reach the game's log.
    const bool opened = db_.Open(folder / kFileName, kSchema) && Migrate();
    opening_ = false;
    return opened;
}

// Stores made before refresh tokens rotated with a grace have no parent column.
bool SondelPlayerStore::Migrate() {
    // A fresh store already has the column from the schema and returns here.
    SqliteStatement column(db_, "SELECT 1 FROM pragma_table_info('refresh_tokens') WHERE name = 'parent_hash'");
    if (column.NextRow()) return true;
    // SQLite adds a NOT NULL column only with a non-null default. Existing tokens get '', which
    // RotateRefreshToken reads as having no parent.
    return db_.Exec("ALTER TABLE refresh_tokens ADD COLUMN parent_hash TEXT NOT NULL DEFAULT '';");
}

std::optional<SondelPlayerRecord> SondelPlayerStore::CreatePlayer(std::int64_t nowMs) {
    if (!db_.IsOpen()) return std::nullopt;
    SondelPlayerRecord record;
    record.id = NewId(10);
    record.customerId = "CU" + NewId(8);
    record.createdMs = nowMs;
    record.data = core::Json{{"public", core::Json::object()}, {"private", core::Json::object()}};
    // A plain INSERT: an id already taken fails on the primary key instead of overwriting that
    // player. The columns left out take schema defaults that match those of the returned record.
    SqliteStatement insert(db_, "INSERT INTO players(id, customer_id, created, data) VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, record.id)
        .Bind(2, record.customerId)
        .Bind(3, record.createdMs)
        .Bind(4, core::WriteJson(record.data));
    if (!insert.Run()) return std::nullopt;
    return record;
}

// Deleted and banned players are returned too, with their flags set; the caller decides what they
// may do.
std::optional<SondelPlayerRecord> SondelPlayerStore::FindPlayer(const std::string& id) {
    if (!db_.IsOpen()) return std::nullopt;
    SqliteStatement select(
        db_, "SELECT id, customer_id, created, migrated, data, deleted, banned, ban_reason, banned_until "
             "FROM players WHERE id = ?1");
    select.Bind(1, id);
    if (!select.NextRow()) return std::nullopt;
    SondelPlayerRecord record;
    record.id = select.Text(0);
    record.customerId = select.Text(1);
    record.createdMs = select.Int(2);
    record.migrated = select.Int(3) != 0;
    auto data = core::ParseJson(select.Text(4));
    // Text that does not parse, or is not an object, becomes an empty object, without the "public"
    // and "private" members CreatePlayer writes.
    record.data = data && data.value->is_object() ? *data.value : core::Json::object();
    record.deleted = select.Int(5) != 0;
    record.banned = select.Int(6) != 0;
    record.banReason = select.Text(7);
    record.bannedUntilMs = select.Int(8);
    SqliteStatement networks(
        db_, "SELECT network, network_id FROM networks WHERE player_id = ?1 ORDER BY network");
    networks.Bind(1, id);
    while (networks.NextRow())
        record.networks[networks.Text(0)] = networks.Text(1);
    return record;
}

// Replaces the whole document, with no merging.
bool SondelPlayerStore::UpdateData(const std::string& id, const core::Json& data) {
    if (!db_.IsOpen()) return false;
    SqliteStatement update(db_, "UPDATE players SET data = ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, core::WriteJson(data));
    // An UPDATE that matches no row still succeeds, so the change count is what turns an unknown
    // id into false. Writing the same value again still counts as a change.
    return update.Run() && db_.Changes() == 1;
}

bool SondelPlayerStore::SetDeleted(const std::string& id, bool deleted) {
    if (!db_.IsOpen()) return false;
    SqliteStatement update(db_, "UPDATE players SET deleted = ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, std::int64_t{deleted ? 1 : 0});
    return update.Run() && db_.Changes() == 1;
}

// All three columns are written each time, so lifting a ban also overwrites its reason and end
// time. The end time is only stored; nothing here compares it with the clock.
bool SondelPlayerStore::SetBan(const std::string& id, bool banned, const std::string& reason,
                               std::int64_t bannedUntilMs) {
    if (!db_.IsOpen()) return false;
    SqliteStatement update(
        db_, "UPDATE players SET banned = ?2, ban_reason = ?3, banned_until = ?4 WHERE id = ?1");
    update.Bind(1, id).Bind(2, std::int64_t{banned ? 1 : 0}).Bind(3, reason).Bind(4, bannedUntilMs);
    return update.Run() && db_.Changes() == 1;
}

std::size_t SondelPlayerStore::PlayerCount() {
    if (!db_.IsOpen()) return 0;
    SqliteStatement count(db_, "SELECT COUNT(*) FROM players WHERE deleted = 0");
    return count.NextRow() ? static_cast<std::size_t>(count.Int(0)) : 0;
}

bool SondelPlayerStore::AddRefreshToken(const std::string& tokenHash, const std::string& playerId) {
    if (!db_.IsOpen()) return false;
    // With no parent given, the token gets '' and starts a new chain.
    SqliteStatement insert(db_,
                           "INSERT OR REPLACE INTO refresh_tokens(token_hash, player_id) VALUES(?1, ?2)");
    insert.Bind(1, tokenHash).Bind(2, playerId);
    return insert.Run();
}

std::optional<std::string> SondelPlayerStore::FindRefreshToken(const std::string& tokenHash) {
    if (!db_.IsOpen()) return std::nullopt;
    SqliteStatement select(db_, "SELECT player_id FROM refresh_tokens WHERE token_hash = ?1");
    select.Bind(1, tokenHash);
    if (!select.NextRow()) return std::nullopt;
    return select.Text(0);
}

bool SondelPlayerStore::RotateRefreshToken(const std::string& usedHash, const std::string& newHash,
                                           const std::string& playerId) {
    if (!db_.IsOpen()) return false;
    // Example: login stores A. Refreshing with A adds B, whose parent is A, and keeps A. If B is
    // lost, A works again: B goes and B2 takes its place. Refreshing with B2 then removes A and
    // adds C, whose parent is B2.
    return db_.Transaction([&] {
        std::string parent;
        {
            // Matching the player as well stops an unknown token, or one of another player, before
            // anything is deleted.
            SqliteStatement select(
                db_, "SELECT parent_hash FROM refresh_tokens WHERE token_hash = ?1 AND player_id = ?2");
            select.Bind(1, usedHash).Bind(2, playerId);
            if (!select.NextRow()) return false;
            parent = select.Text(0);
        }
        // The token before the used one, and the used one's other successors, are done with.
        SqliteStatement dropParent(db_, "DELETE FROM refresh_tokens WHERE token_hash = ?1 AND ?1 <> ''");
        // Every login token has the parent '', so without the `<> ''` test the first refresh after
        // a login would delete the other login tokens, of all players. The used token shares this
        // parent and must be spared.
        SqliteStatement dropSiblings(
            db_, "DELETE FROM refresh_tokens WHERE parent_hash = ?1 AND ?1 <> '' AND token_hash <> ?2");
        // These successors were never used: using one would have deleted the token now being
        // presented.
        SqliteStatement dropUnused(db_, "DELETE FROM refresh_tokens WHERE parent_hash = ?1");
        SqliteStatement insert(db_,
                               "INSERT OR REPLACE INTO refresh_tokens(token_hash, player_id, parent_hash) "
                               "VALUES(?1, ?2, ?3)");
        // The && chain stops at the first failure, so the new token is inserted only after the
        // three deletes have run.
        return dropParent.Bind(1, parent).Run() && dropSiblings.Bind(1, parent).Bind(2, usedHash).Run() &&
               dropUnused.Bind(1, usedHash).Run() &&
               insert.Bind(1, newHash).Bind(2, playerId).Bind(3, usedHash).Run();
    });
}

bool SondelPlayerStore::AttachNetwork(const std::string& playerId, const std::string& network,
                                      const std::string& networkId, const std::string& secretHash) {
    if (!db_.IsOpen()) return false;
    // The table's key does not stop a player from having two accounts on one network, so the
    // earlier one is removed first. FindPlayer's map relies on this, as it holds one id per
    // network.
    SqliteStatement remove(db_, "DELETE FROM networks WHERE player_id = ?1 AND network = ?2");
    remove.Bind(1, playerId).Bind(2, network);
    remove.Run();
    // REPLACE moves an account held by another player to this one, with the new secret hash.
    SqliteStatement insert(db_,
                           "INSERT OR REPLACE INTO networks(network, network_id, player_id, secret_hash) "
                           "VALUES(?1, ?2, ?3, ?4)");
    insert.Bind(1, network).Bind(2, networkId).Bind(3, playerId).Bind(4, secretHash);
    return insert.Run();
}

bool SondelPlayerStore::DetachNetwork(const std::string& playerId, const std::string& network) {
    if (!db_.IsOpen()) return false;
    SqliteStatement remove(db_, "DELETE FROM networks WHERE player_id = ?1 AND network = ?2");
    remove.Bind(1, playerId).Bind(2, network);
    // False also when the player had no account on that network.
    return remove.Run() && db_.Changes() > 0;
}

std::optional<std::pair<std::string, std::string>>
SondelPlayerStore::FindNetwork(const std::string& network, const std::string& networkId) {
    if (!db_.IsOpen()) return std::nullopt;
    SqliteStatement select(
        db_, "SELECT player_id, secret_hash FROM networks WHERE network = ?1 AND network_id = ?2");
    select.Bind(1, network).Bind(2, networkId);
    if (!select.NextRow()) return std::nullopt;
    return std::make_pair(select.Text(0), select.Text(1));
}

} // namespace services
