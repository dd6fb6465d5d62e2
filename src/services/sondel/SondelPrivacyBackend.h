#pragma once
// The backend stand-in's privacy services: the consent service (the consent catalog from content/,
// each player's answers), the erasure service (one erasure record per player) and the pages the
// consents link to (the privacy web page, the terms), all kept in SQLite beside the player store.
//
// Consents: a player's answer to an older version of a consent reads "OBSOLETE". Answering the age
// check answers the consents that gate features by age ("minimumAge" in the catalog). A player may
// only read and answer their own consents.
//
// Erasure: a requested erasure is scheduled 30 days ahead; once that day has passed it is carried out
// (the player is deleted) at the next look. A scheduled erasure can be cancelled, one in progress or
// done cannot ("Erasure can not be cancelled").
//
// Not thread-safe: the server serialises every call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "services/sqlite/SqliteDatabase.h"

namespace services {

struct SondelPrivacyReply {
    int status = 200;
    core::Json body;         // null: no JSON body
    std::string text;        // a page (with `contentType`)
    std::string contentType;
};

class SondelPrivacyBackend {
public:
    static constexpr const char* kFileName = "sondel-privacy.db";
    static constexpr std::int64_t kErasureDelayMs = 30LL * 24 * 3600 * 1000;

    SondelPrivacyBackend();
    ~SondelPrivacyBackend();
    SondelPrivacyBackend(const SondelPrivacyBackend&) = delete;
    SondelPrivacyBackend& operator=(const SondelPrivacyBackend&) = delete;

    // `consentsFile`: the consent catalog (read now; empty or unreadable: no consents are served).
    // `pagesFolder`: the pages served under /privacyweb and /legal. Returns false when the store cannot
    // be opened.
    bool Open(const std::filesystem::path& folder, const std::filesystem::path& consentsFile,
              const std::filesystem::path& pagesFolder);
    void Close();

    // New players arrive having answered every consent, as a player who answered on another device
    // (scripted runs that are not about the privacy dialogs use it).
    void SetNewPlayersAnswered(bool answered) { newPlayersAnswered_ = answered; }
    void OnPlayerCreated(const std::string& playerId, std::int64_t nowMs);
    // Carries out an erasure: the server deletes the player.
    void SetEraseHandler(std::function<void(const std::string& playerId)> erase) { erase_ = std::move(erase); }

    // `baseUrl`: the server's own address, for the links of the consents.
    SondelPrivacyReply Consents(const std::string& playerId, const std::string& locale, const std::string& baseUrl);
    SondelPrivacyReply UpdateAnswer(const std::string& playerId, const core::Json& body, const std::string& locale,
                                    const std::string& baseUrl, std::int64_t nowMs);
    SondelPrivacyReply UpdateAnswers(const std::string& playerId, const core::Json& body, const std::string& locale,
                                     const std::string& baseUrl, std::int64_t nowMs);

    SondelPrivacyReply ErasureState(const std::string& playerId, std::int64_t nowMs);
    SondelPrivacyReply RequestErasure(const std::string& playerId, std::int64_t nowMs);
    SondelPrivacyReply CancelErasure(const std::string& playerId, std::int64_t nowMs);

    // "privacyweb/index.html", "legal/terms.html"; 404 for anything else.
    SondelPrivacyReply Page(const std::string& relativePath) const;

    // Support staff and tests. `state`: "SCHEDULED", "IN_PROGRESS", "SUCCEEDED", "FAILED".
    bool SetErasure(const std::string& playerId, const std::string& state, std::int64_t scheduledMs,
                    std::int64_t nowMs);
    // {"answer": ..., "version": ..., "properties": {...}}, or nothing when unanswered.
    std::optional<core::Json> StoredAnswer(const std::string& playerId, const std::string& consentId);

private:
    struct Stored;
    std::optional<Stored> Find(const std::string& playerId, const std::string& consentId);
    bool Store(const std::string& playerId, const std::string& consentId, const std::string& version,
               const std::string& answer, const core::Json& properties, std::int64_t nowMs);
    const core::Json* CatalogEntry(const std::string& consentId) const;
    std::optional<std::string> Apply(const std::string& playerId, const core::Json& update, std::int64_t nowMs,
                                     int& status);
    void AnswerByAge(const std::string& playerId, int age, std::int64_t nowMs);
    core::Json ErasureJson(const std::string& playerId, std::int64_t nowMs);

    SqliteDatabase db_;
    core::Json catalog_ = core::Json::array();
    std::filesystem::path pagesFolder_;
    bool newPlayersAnswered_ = false;
    std::function<void(const std::string&)> erase_;
};

} // namespace services
