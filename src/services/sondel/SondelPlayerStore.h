#pragma once
// The backend stand-in's players, kept in SQLite in the folder it is given so that accounts survive
// restarts. Not thread-safe: the server serialises every call.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "services/sqlite/SqliteDatabase.h"


namespace services {

struct SondelPlayerRecord {
    std::string id;
    std::string customerId;
    std::int64_t createdMs = 0;
    bool migrated = false;
    core::Json data = core::Json::object();      // {"public": {...}, "private": {...}}
    std::map<std::string, std::string> networks; // network provider -> network id
    bool deleted = false;
    bool banned = false;
    std::string banReason;
    std::int64_t bannedUntilMs = 0; // 0: permanent
};

class SondelPlayerStore {
public:
    static constexpr const char* kFileName = "sondel-backend.db";

    SondelPlayerStore();
    ~SondelPlayerStore();
    SondelPlayerStore(const SondelPlayerStore&) = delete;
    SondelPlayerStore& operator=(const SondelPlayerStore&) = delete;

    // Opens (or creates) the store in `folder`. A file that is not a database is moved aside and logged,
    // and a fresh store starts. Returns false when no store could be opened.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool IsOpen() const { return db_.IsOpen(); }

    std::optional<SondelPlayerRecord> CreatePlayer(std::int64_t nowMs);
    std::optional<SondelPlayerRecord> FindPlayer(const std::string& id);
    bool UpdateData(const std::string& id, const core::Json& data);
    bool SetDeleted(const std::string& id, bool deleted);
    bool SetBan(const std::string& id, bool banned, const std::string& reason, std::int64_t bannedUntilMs);
    std::size_t PlayerCount();

    // Refresh tokens are kept as hashes. A login adds one; every refresh rotates it. The player a
    // token belongs to, without using it up.
    bool AddRefreshToken(const std::string& tokenHash, const std::string& playerId);
    std::optional<std::string> FindRefreshToken(const std::string& tokenHash);
    // One transaction: `newHash` succeeds `usedHash`. The used token stays valid until its successor
    // is used (an answer lost on its way, or a client killed before it stored the new token, must not
    // lock the player out); using a token ends the one before it and any successors of it never used.
    bool RotateRefreshToken(const std::string& usedHash, const std::string& newHash,
                            const std::string& playerId);

    // A network account attached to a player, with the hash of the secret that proves it.
    bool AttachNetwork(const std::string& playerId, const std::string& network, const std::string& networkId,
                       const std::string& secretHash);
    bool DetachNetwork(const std::string& playerId, const std::string& network);
    // (player id, secret hash) of the player holding that network account.
    std::optional<std::pair<std::string, std::string>> FindNetwork(const std::string& network,
                                                                   const std::string& networkId);

private:
    bool Migrate();

    bool opening_ = false;
    SqliteDatabase db_;
};

} // namespace services
