#pragma once
// The backend stand-in's billing: the store catalog (the billing catalog in content/, read at every
// request), purchase preparation and receipt validation against the local platform store, and each
// player's wallet of bought products with their items, kept in SQLite beside the player store.
//
// A purchase receipt must carry the local store's signature; a restore names only a purchase token,
// which is looked up in the store itself, as a backend asks the real store's server. A token is taken
// by the first player who validates it: the same player again gets "ALREADY_RECEIVED", another one
// "RECEIPT_USED".
//
// Not thread-safe: the server serialises every call.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "services/sqlite/SqliteDatabase.h"

namespace services {

struct SondelBillingReply {
    int status = 200;
    core::Json body; // null: no body (204)
};

class SondelBillingBackend {
public:
    static constexpr const char* kFileName = "sondel-billing.db";

    SondelBillingBackend();
    ~SondelBillingBackend();
    SondelBillingBackend(const SondelBillingBackend&) = delete;
    SondelBillingBackend& operator=(const SondelBillingBackend&) = delete;

    // `storeFolder`: the local platform store whose receipts and tokens are accepted (its key is read
    // now); empty accepts none. Returns false when the purchase store cannot be opened.
    bool Open(const std::filesystem::path& folder, const std::filesystem::path& catalogFile,
              const std::filesystem::path& storeFolder);
    void Close();

    SondelBillingReply Catalog(const std::string& store, bool includeUpcomingCampaigns, std::int64_t nowMs);
    SondelBillingReply Wallet(const std::string& playerId, bool includeConsumed);
    SondelBillingReply Consume(const std::string& playerId, const core::Json& body);
    SondelBillingReply Prepare(const std::string& playerId, const std::string& store, const core::Json& body);
    // `method`: "purchase" or "restore".
    SondelBillingReply Validate(const std::string& playerId, const std::string& store, const std::string& method,
                                const core::Json& body, std::int64_t nowMs);

    // The player's purchases in the wallet's format, used ones included (support staff and tests).
    std::vector<core::Json> Purchases(const std::string& playerId);

private:
    struct Record;
    core::Json Catalog() const;
    std::vector<Record> Records(const std::string& playerId, const char* where, const std::string& bound = {});
    core::Json WalletPayload(const std::string& playerId, bool includeConsumed);
    bool Store(const Record& record);
    SondelBillingReply Accept(const std::string& playerId, const core::Json& product, const std::string& store,
                              const std::string& storeOrderId, const std::string& token,
                              std::int64_t purchasedMs, const core::Json& properties, std::int64_t nowMs);

    SqliteDatabase db_;
    std::filesystem::path catalogFile_;
    std::filesystem::path storeFolder_;
    std::string storeKey_;
};

} // namespace services
