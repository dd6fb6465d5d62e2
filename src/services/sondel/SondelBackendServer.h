#pragma once
// The parent firm's backend, played by a small HTTP server of our own on 127.0.0.1: identity
// (register, login, refresh, player data and network accounts, ban and deletion answers), the
// remote configuration service (the configuration file with its signature, "If-None-Match" against
// its ETag), an analytics intake, billing (catalog, purchase preparation and validation, the
// wallet; SondelBillingBackend), the privacy services (consents, erasure and their pages;
// SondelPrivacyBackend), the game backend's clock ("/api/servertime") and a geolocation lookup
// ("/json?key=..."). Players, purchases and answers persist in SQLite in the folder it is given.
//
// The server answers on worker threads of its own (it stands for a machine elsewhere); everything
// here may be called from any thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "services/sondel/SondelBackendFault.h"

namespace services {

struct SondelBackendOptions {
    // Where the player store lives (created owner-only when missing).
    std::filesystem::path dataFolder;
    // The remote configuration served, read at every request.
    std::filesystem::path configFile;
    // Texts put into the configuration where "${NAME}" stands (the addresses of the other local
    // stand-ins, which take free ports).
    std::map<std::string, std::string> configVariables;
    // The billing catalog served (read at every request) and the local platform store whose receipts
    // the billing accepts; empty: no catalog, no receipts.
    std::filesystem::path catalogFile;
    std::filesystem::path storeFolder;
    // The apps the backend knows: client id -> client secret.
    std::map<std::string, std::string> clientSecrets;
    SondelBackendFault fault = SondelBackendFault::None;
    // The consent catalog and the pages the consents link to; empty: none.
    std::filesystem::path consentsFile;
    std::filesystem::path pagesFolder;
    // New players arrive having answered every consent (see SondelPrivacyBackend).
    bool newPlayersAnswered = false;
    // What a ban (the fault or BanPlayer) answers when nothing more specific is set.
    std::string banReason = "Violation of the terms of service";
    std::int64_t bannedUntilMs = 0; // 0: permanent
    int accessTokenLifetimeSeconds = 3600;
    int port = 0; // 0: any free port
    // The time the backend tells (login answers, the server-time endpoint) when it starts, in
    // milliseconds since 1970; it then runs on in real time. Unset: this machine's clock.
    std::optional<std::int64_t> clockStartMs;
    // The geolocation lookup answers requests with this key (none: every lookup is refused).
    std::string geoLocationApiKey;
    std::string geoLocationCountry = "Netherlands";
};

// One request as the server saw it (tests look at headers and paths).
struct SondelBackendRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
};

class SondelBackendServer {
public:
    SondelBackendServer();
    ~SondelBackendServer();
    SondelBackendServer(const SondelBackendServer&) = delete;
    SondelBackendServer& operator=(const SondelBackendServer&) = delete;

    // Opens the store and starts answering. Returns the port, or 0 when the server could not start
    // (the reason is logged). With the fault Down the port is held but nothing listens on it.
    int Start(SondelBackendOptions options);
    // Releases requests held by Slow, stops answering and waits for the server's threads.
    void Stop();
    bool IsRunning() const;
    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    void SetFault(SondelBackendFault fault, SondelBackendPart part = SondelBackendPart::All);
    SondelBackendFault fault(SondelBackendPart part = SondelBackendPart::All) const;

    // Direct changes to the store, as the firm's support staff would make them.
    bool BanPlayer(const std::string& playerId, const std::string& reason, std::int64_t bannedUntilMs);
    bool UnbanPlayer(const std::string& playerId);
    bool DeletePlayer(const std::string& playerId);
    std::size_t PlayerCount();
    std::optional<core::Json> PlayerJson(const std::string& playerId);
    // The player's purchases as the wallet lists them, used ones included.
    std::vector<core::Json> PlayerPurchases(const std::string& playerId);
    // `state`: "SCHEDULED", "IN_PROGRESS", "SUCCEEDED" or "FAILED".
    bool SetErasure(const std::string& playerId, const std::string& state, std::int64_t scheduledMs);
    // The player's stored answer ({"answer", "version", "properties"}), nothing when unanswered.
    std::optional<core::Json> ConsentAnswer(const std::string& playerId, const std::string& consentId);

    // What the server received (the latest requests, oldest first) and the analytics events it took.
    std::vector<SondelBackendRequest> Requests() const;
    std::size_t RequestCount(const std::string& pathFragment) const;
    std::vector<core::Json> ReceivedEvents() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::atomic<int> port_{0};
};

} // namespace services
