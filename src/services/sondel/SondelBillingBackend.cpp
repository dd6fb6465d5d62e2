/*
 * Sells products from a catalog file and keeps what players bought in one SQLite table. Open must
 * run first, since it sets the catalog and store paths, the receipt key and the database that the
 * other calls use. A purchase comes in through Validate, which checks the proof of payment and the
 * catalog and then has Accept write a new row. Consume later uses up the items in such rows, and
 * the wallet answers are built afresh from the table. Rows travel as Record values: Records loads
 * them and Store writes them back whole.
 */
#include "services/sondel/SondelBillingBackend.h"

#include <algorithm>

#include "core/text/AsciiCase.h"
#include "engine/files/Files.h"
#include "services/crypto/Crypto.h"
#include "services/sondel/SondelBackendLog.h"
#include "services/store/LocalStore.h"

namespace services {
namespace {

// The UNIQUE receipt_id lets one store purchase be held by a single row across all players. The
// price, usd_price, items and properties columns hold JSON as text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS purchases(id TEXT PRIMARY KEY, player_id TEXT NOT NULL, product_name TEXT "
    "NOT NULL, product_id TEXT NOT NULL, store_product_name TEXT NOT NULL, product_type TEXT NOT NULL, store "
    "TEXT NOT NULL, store_id TEXT NOT NULL, receipt_id TEXT NOT NULL UNIQUE, state TEXT NOT NULL, created "
    "INTEGER NOT NULL, purchased INTEGER NOT NULL, price TEXT NOT NULL, usd_price TEXT NOT NULL, items TEXT "
    "NOT NULL, properties TEXT NOT NULL);";
// The order matters: Records reads these columns by position, 0 for id up to 15 for properties, so
// a new column has to be added here, in the schema, in Records and in Store together.
constexpr const char* kColumns =
    "id, player_id, product_name, product_id, store_product_name, product_type, store, store_id, receipt_id, "
    "state, created, purchased, price, usd_price, items, properties";
constexpr const char* kAvailable = "AVAILABLE";
constexpr const char* kConsumed = "CONSUMED";

// Text that does not parse yields the fallback instead of an error, so a damaged JSON column reads
// as an empty object or array. The type of a successful parse is not checked here.
core::Json Parse(const std::string& text, core::Json fallback) {
    auto parsed = core::ParseJson(text);
    return parsed ? std::move(*parsed.value) : fallback;
}

// A missing key, a value that is not a string and an object that is not an object all give an
// empty string, so callers test for empty() alone to find an absent field.
std::string Text(const core::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A refused validation is still a successful request: the code stays 200 and the client reads the
// outcome from "status". Error below is for requests that fail as HTTP calls too.
SondelBillingReply Status(const char* status, const std::string& reason) {
    return {200, core::Json{{"status", status}, {"errorReason", reason}}};
}

SondelBillingReply Error(int code, const char* status, const std::string& reason) {
    return {code, core::Json{{"status", status}, {"errorReason", reason}}};
}

} // namespace

// One row of the purchases table. A new purchase starts as AVAILABLE and Consume moves it to
// CONSUMED; nothing here moves it back, and the row stays in the table afterwards.
struct SondelBillingBackend::Record {
    std::string id;
    std::string playerId;
    std::string productName;
    std::string productId;
    std::string storeProductName;
    // Decides the wallet list: "consumable" and "nonconsumable" each have one, and any other value
    // keeps the purchase out of the wallet, though Purchases still returns it.
    std::string productType;
    std::string store;
    // The store's order id, as opposed to receiptId, which holds the purchase token that Validate
    // looks up to recognise a repeat.
    std::string storeId;
    std::string receiptId;
    std::string state;
    // The backend's time when the purchase was accepted, while purchasedMs is the time the store
    // reports. Records sorts by this one.
    std::int64_t createdMs = 0;
    std::int64_t purchasedMs = 0;
    core::Json price = core::Json::object();
    core::Json usdPrice = core::Json::object();
    // What is left of an item is amount minus used, so an entry with amount 10 and used 4 still
    // has 6 to give.
    core::Json items = core::Json::array(); // [{"name", "amount", "used"}]
    core::Json properties = core::Json::object();

    // The wallet's form: the product keys and the purchase-detail keys side by side.
    core::Json ToJson() const {
        // The store's product name goes out under two keys because both sets of keys carry it. The
        // player id and the product type are left out; in the wallet the type shows only through
        // the list an entry is in.
        return core::Json{{"productName", productName},
                          {"productId", productId},
                          {"storeProductName", storeProductName},
                          {"state", state},
                          {"items", items},
                          {"id", id},
                          {"storeProductId", storeProductName},
                          {"storeId", storeId},
                          {"receiptId", receiptId},
                          {"created", createdMs},
                          {"purchased", purchasedMs},
                          {"price", price},
                          {"usdPrice", usdPrice},
                          {"store", core::AsciiUpper(store)},
                          {"properties", properties}};
    }
};

SondelBillingBackend::SondelBillingBackend()
    : db_([](const std::string& line) { BackendLog("billing store: " + line); }) {}

SondelBillingBackend::~SondelBillingBackend() = default;

bool SondelBillingBackend::Open(const std::filesystem::path& folder, const std::filesystem::path& catalogFile,
                                const std::filesystem::path& storeFolder) {
    catalogFile_ = catalogFile;
    storeFolder_ = storeFolder;
    // The key is read once per Open, unlike the catalog, so a key that changes in the store folder
    // is picked up only by opening again. Without a folder, or without a key in it, storeKey_ is
    // empty.
    storeKey_ = storeFolder.empty() ? std::string() : store::LocalStore::ReceiptKey(storeFolder).value_or("");
    return db_.Open(folder / kFileName, kSchema);
}

void SondelBillingBackend::Close() {
    db_.Close();
    storeKey_.clear();
}

core::Json SondelBillingBackend::Catalog() const {
    // Read at every request, like the configuration: content can change under a running server.
    auto text = engine::Files::Exists(catalogFile_) ? engine::Files::ReadText(catalogFile_) : std::nullopt;
    // A missing, unreadable or malformed file ends as an empty catalog rather than an error.
    core::Json catalog = Parse(text.value_or(""), core::Json::object());
    if (!catalog.is_object()) catalog = core::Json::object();
    // Indexing a missing key creates it as null, which then becomes an empty array. Callers hold
    // the result as const and index "products" and "campaigns" directly, which is allowed only
    // because both keys always exist after these lines.
    if (!catalog["products"].is_array()) catalog["products"] = core::Json::array();
    if (!catalog["campaigns"].is_array()) catalog["campaigns"] = core::Json::array();
    return catalog;
}

namespace {

// The catalog entry as one store sells it; null when that store does not sell it.
core::Json ForStore(const core::Json& entry, const std::string& store) {
    if (!entry.is_object()) return nullptr;
    // "storeProducts" maps a store to its own name for the product. With {"storeProducts": {"a":
    // "p1"}}, store "a" gets the entry with "storeProductName" set to "p1" and the map removed,
    // and store "b" gets null.
    const std::string storeName = Text(entry.value("storeProducts", core::Json::object()), store.c_str());
    if (storeName.empty()) return nullptr;
    core::Json product = entry;
    product.erase("storeProducts");
    product["storeProductName"] = storeName;
    return product;
}

} // namespace

SondelBillingReply SondelBillingBackend::Catalog(const std::string& store, bool includeUpcomingCampaigns,
                                                 std::int64_t nowMs) {
    const core::Json catalog = Catalog();
    core::Json products = core::Json::array();
    for (const auto& entry : catalog["products"])
        if (auto product = ForStore(entry, store); !product.is_null()) products.push_back(std::move(product));
    core::Json campaigns = core::Json::array();
    for (const auto& campaign : catalog["campaigns"]) {
        if (!campaign.is_object()) continue;
        const auto start = campaign.value("startTime", std::int64_t{0});
        const auto end = campaign.value("endTime", std::int64_t{0});
        // The start is inclusive and the end exclusive. At nowMs 1000 a campaign ending at 1000 is
        // gone, one starting at 1000 is listed, and one starting at 1001 is listed only when
        // upcoming ones are wanted. A missing endTime counts as 0, so such a campaign is dropped.
        if (end <= nowMs || (start > nowMs && !includeUpcomingCampaigns)) continue;
        core::Json sold = core::Json::array();
        for (const auto& entry : campaign.value("products", core::Json::array()))
            if (auto product = ForStore(entry, store); !product.is_null()) sold.push_back(std::move(product));
        // The campaign keeps its other fields and has only its products replaced. It is listed
        // even when this store sells none of them, with an empty array.
        core::Json copy = campaign;
        copy["products"] = std::move(sold);
        campaigns.push_back(std::move(copy));
    }
    return {200, core::Json{{"products", products}, {"campaigns", campaigns}}};
}

// Loads one player's purchases, oldest first. `where` is pasted into the SQL as it stands, so pass
// only fixed text written in the code, or "" for no further condition; a value from a request
// belongs in `bound`, which becomes ?2. The player filter is always there, so one player's call
// cannot reach another's rows.
std::vector<SondelBillingBackend::Record> SondelBillingBackend::Records(const std::string& playerId,
                                                                        const char* where,
                                                                        const std::string& bound) {
    std::vector<Record> found;
    const std::string sql = std::string("SELECT ") + kColumns + " FROM purchases WHERE player_id = ?1" +
                            (where[0] ? std::string(" AND ") + where : std::string()) +
                            " ORDER BY created, rowid";
    SqliteStatement select(db_, sql.c_str());
    select.Bind(1, playerId);
    // An empty `bound` is not bound at all, so a condition that uses ?2 needs a non-empty value.
    if (!bound.empty()) select.Bind(2, bound);
    while (select.NextRow()) {
        Record r;
        r.id = select.Text(0);
        r.playerId = select.Text(1);
        r.productName = select.Text(2);
        r.productId = select.Text(3);
        r.storeProductName = select.Text(4);
        r.productType = select.Text(5);
        r.store = select.Text(6);
        r.storeId = select.Text(7);
        r.receiptId = select.Text(8);
        r.state = select.Text(9);
        r.createdMs = select.Int(10);
        r.purchasedMs = select.Int(11);
        r.price = Parse(select.Text(12), core::Json::object());
        r.usdPrice = Parse(select.Text(13), core::Json::object());
        r.items = Parse(select.Text(14), core::Json::array());
        r.properties = Parse(select.Text(15), core::Json::object());
        found.push_back(std::move(r));
    }
    return found;
}

// Writes the whole row, for new and changed purchases alike. REPLACE first deletes any row with
// the same id or the same receipt_id, so a new record with a token already on file would push out
// the earlier purchase; Validate looks the token up beforehand.
bool SondelBillingBackend::Store(const Record& r) {
    SqliteStatement put(db_, "INSERT OR REPLACE INTO purchases(id, player_id, product_name, product_id, "
                             "store_product_name, product_type, store, store_id, receipt_id, state, created, "
                             "purchased, price, usd_price, items, properties) VALUES(?1, ?2, ?3, ?4, ?5, ?6, "
                             "?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    put.Bind(1, r.id)
        .Bind(2, r.playerId)
        .Bind(3, r.productName)
        .Bind(4, r.productId)
        .Bind(5, r.storeProductName)
        .Bind(6, r.productType)
        .Bind(7, r.store)
        .Bind(8, r.storeId)
        .Bind(9, r.receiptId)
        .Bind(10, r.state)
        .Bind(11, r.createdMs)
        .Bind(12, r.purchasedMs)
        .Bind(13, core::WriteJson(r.price))
        .Bind(14, core::WriteJson(r.usdPrice))
        .Bind(15, core::WriteJson(r.items))
        .Bind(16, core::WriteJson(r.properties));
    return put.Run();
}

// Used-up consumables appear only on request, while nonconsumables are listed whatever their
// state. Subscriptions are always an empty list.
core::Json SondelBillingBackend::WalletPayload(const std::string& playerId, bool includeConsumed) {
    core::Json consumables = core::Json::array();
    core::Json nonconsumables = core::Json::array();
    for (const auto& r : Records(playerId, "")) {
        if (r.productType == "consumable") {
            if (r.state == kAvailable || (includeConsumed && r.state == kConsumed)) consumables.push_back(r.ToJson());
        } else if (r.productType == "nonconsumable") {
            nonconsumables.push_back(r.ToJson());
        }
    }
    return core::Json{
        {"consumables", consumables}, {"nonconsumables", nonconsumables}, {"subscriptions", core::Json::array()}};
}

SondelBillingReply SondelBillingBackend::Wallet(const std::string& playerId, bool includeConsumed) {
    return {200, WalletPayload(playerId, includeConsumed)};
}

std::vector<core::Json> SondelBillingBackend::Purchases(const std::string& playerId) {
    std::vector<core::Json> out;
    for (const auto& r : Records(playerId, ""))
        out.push_back(r.ToJson());
    return out;
}

// Takes two kinds of request: with "purchaseId" it uses up everything left in that purchase,
// otherwise it takes "count" of "item" from as many purchases as needed.
SondelBillingReply SondelBillingBackend::Consume(const std::string& playerId, const core::Json& body) {
    core::Json consumed = core::Json::array();
    const std::string purchaseId = Text(body, "purchaseId");
    if (!purchaseId.empty()) {
        // The search covers this player's rows only, so another player's purchase id gets the same
        // 404 as an unknown one.
        auto found = Records(playerId, "id = ?2", purchaseId);
        if (found.empty() || found.front().productType != "consumable")
            return Error(404, "NOT_FOUND", "No consumable purchase " + purchaseId);
        Record r = std::move(found.front());
        if (r.state != kAvailable) return Error(400, "ALREADY_CONSUMED", "The purchase is already consumed");
        for (auto& item : r.items) {
            const auto left = item.value("amount", std::int64_t{0}) - item.value("used", std::int64_t{0});
            // Only what was still left is reported: with amount 10 and used 4 the answer says 6.
            // Items already used up are not mentioned.
            if (left > 0) consumed.push_back(core::Json{{"item", item.value("name", "")}, {"amount", left}});
            item["used"] = item.value("amount", std::int64_t{0});
        }
        r.state = kConsumed;
        if (!Store(r)) return Error(500, "ERROR", "The wallet could not be written");
    } else {
        const std::string item = Text(body, "item");
        const auto count = body.is_object() ? body.value("count", std::int64_t{0}) : 0;
        if (item.empty() || count <= 0) return Error(400, "BAD_REQUEST", "item and count are required");
        auto owned = Records(playerId, "state = 'AVAILABLE' AND product_type = 'consumable'");
        std::int64_t available = 0;
        for (const auto& r : owned)
            for (const auto& i : r.items)
                if (i.value("name", "") == item)
                    available += std::max<std::int64_t>(0, i.value("amount", std::int64_t{0}) - i.value("used", std::int64_t{0}));
        // The total is checked before anything changes, so a request for more than the player has
        // is refused whole and never partly filled.
        if (available < count)
            return Error(400, "INSUFFICIENT_ITEMS", "Only " + std::to_string(available) + " " + item + " left");
        std::int64_t need = count;
        // One request can change several purchases, so their writes share a transaction. Purchases
        // are drained oldest first: needing 7 from two that hold 5 and 10, the first gives 5 and
        // becomes CONSUMED, the second gives 2 and stays AVAILABLE with 8 left.
        bool ok = db_.Transaction([&] {
            for (auto& r : owned) {
                if (need == 0) break;
                bool left = false;
                // The loop goes on after `need` reaches 0, because `left` must take in every item
                // of the purchase: one that still holds some other item has to stay AVAILABLE.
                for (auto& i : r.items) {
                    const auto amount = i.value("amount", std::int64_t{0});
                    auto used = i.value("used", std::int64_t{0});
                    if (i.value("name", "") == item && used < amount && need > 0) {
                        const auto take = std::min(amount - used, need);
                        used += take;
                        need -= take;
                        i["used"] = used;
                    }
                    if (used < amount) left = true;
                }
                if (!left) r.state = kConsumed;
                if (!Store(r)) return false;
            }
            return true;
        });
        if (!ok) return Error(500, "ERROR", "The wallet could not be written");
        consumed.push_back(core::Json{{"item", item}, {"amount", count}});
    }
    // The wallet is read again after the writes, so it shows the new amounts and no longer lists
    // purchases that were just used up.
    return {200, core::Json{{"consumedItems", consumed}, {"wallet", WalletPayload(playerId, false)}}};
}

// Only checks that the store sells the product; nothing is recorded, and Validate does not depend
// on this call. Both ids must match the same entry under the catalog's "products"; entries inside
// campaigns are not searched.
SondelBillingReply SondelBillingBackend::Prepare(const std::string&, const std::string& store,
                                                 const core::Json& body) {
    const std::string productId = Text(body, "productId");
    const std::string storeProductId = Text(body, "storeProductId");
    const core::Json catalog = Catalog();
    for (const auto& entry : catalog["products"]) {
        auto product = ForStore(entry, store);
        if (!product.is_null() && Text(product, "productId") == productId &&
            Text(product, "storeProductName") == storeProductId)
            return {204, nullptr};
    }
    return Error(400, "UNKNOWN_PRODUCT", "No product " + productId + " for " + store);
}

// Records a purchase whose payment Validate has already established; it makes no such check
// itself. `product` must come from ForStore, which supplies the "storeProductName" read here.
SondelBillingReply SondelBillingBackend::Accept(const std::string& playerId, const core::Json& product,
                                                const std::string& store, const std::string& storeOrderId,
                                                const std::string& token, std::int64_t purchasedMs,
                                                const core::Json& properties, std::int64_t nowMs) {
    Record r;
    r.id = crypto::NewGuid();
    r.playerId = playerId;
    r.productName = Text(product, "productName");
    r.productId = Text(product, "productId");
    r.storeProductName = Text(product, "storeProductName");
    r.productType = product.value("productType", std::string("consumable"));
    r.store = store;
    r.storeId = storeOrderId;
    r.receiptId = token;
    r.state = kAvailable;
    r.createdMs = nowMs;
    r.purchasedMs = purchasedMs;
    r.price = product.value("price", core::Json::object());
    r.usdPrice = product.value("usdPrice", core::Json::object());
    // The named copy is needed: items() refers to the object it is called on, so that object must
    // outlive the loop.
    const core::Json items = product.value("items", core::Json::object());
    // Turns the catalog's name-to-amount object into the stored list: {"coins": 100} becomes one
    // entry with name "coins", amount 100 and used 0. An amount that is not an integer is stored
    // as 0.
    for (const auto& [name, amount] : items.items())
        r.items.push_back(core::Json{{"name", name}, {"amount", amount.is_number_integer() ? amount.get<std::int64_t>() : 0}, {"used", 0}});
    r.properties = properties.is_object() ? properties : core::Json::object();
    if (!Store(r)) return {500, core::Json{{"message", "The purchase could not be recorded"}}};
    BackendLog("billing: " + r.productName + " validated for " + playerId + " as " + r.id);
    return {200, core::Json{{"status", "OK"}, {"purchaseId", r.id}, {"wallet", WalletPayload(playerId, false)}}};
}

// The method "purchase" brings a signed receipt; any other method brings only a token and a
// product name, which are checked against the store's own records further down. Both ways then
// share the repeat check and the catalog search.
SondelBillingReply SondelBillingBackend::Validate(const std::string& playerId, const std::string& store,
                                                  const std::string& method, const core::Json& body,
                                                  std::int64_t nowMs) {
    std::string token;
    std::string storeProductName;
    std::string orderId;
    std::int64_t purchasedMs = 0;
    if (method == "purchase") {
        const std::string receipt = Text(body, "receipt");
        // The signature is checked against the receipt text exactly as received, before any field
        // in it is used. Parsing and rewriting the text first could change its bytes and break the
        // match.
        if (!store::LocalStore::VerifyReceipt(storeKey_, receipt, Text(body, "signature")))
            return Status("VALIDATION_FAILED", "The receipt signature does not match");
        const core::Json parsed = Parse(receipt, core::Json::object());
        // State 0 means paid. The default of 1 makes a receipt without a state count as unpaid.
        if (parsed.value("purchaseState", 1) != 0) return Status("VALIDATION_FAILED", "The purchase is not paid");
        token = Text(parsed, "purchaseToken");
        storeProductName = Text(parsed, "productId");
        orderId = Text(parsed, "orderId");
        purchasedMs = parsed.value("purchaseTime", std::int64_t{0});
        // Ties the receipt to the product the request names, so a receipt for one product cannot
        // be handed in for another.
        if (storeProductName != Text(body, "storeProductId"))
            return Status("VALIDATION_FAILED", "The receipt is for another product");
    } else {
        token = Text(body, "purchaseToken");
        storeProductName = Text(body, "storeProductName");
    }
    if (token.empty()) return Status("VALIDATION_FAILED", "No purchase token");

    // A token already on file is never accepted again. The same player repeating a request, say
    // after losing the answer, gets the first purchase's id and the current wallet without a
    // second grant; a different player gets RECEIPT_USED. This has to come before Accept because
    // of the way Store replaces rows.
    SqliteStatement holder(db_, "SELECT id, player_id FROM purchases WHERE receipt_id = ?1");
    holder.Bind(1, token);
    if (holder.NextRow()) {
        if (holder.Text(1) != playerId) return Status("RECEIPT_USED", "The receipt belongs to another player");
        return {200, core::Json{{"status", "ALREADY_RECEIVED"},
                                {"purchaseId", holder.Text(0)},
                                {"wallet", WalletPayload(playerId, false)}}};
    }
    if (method != "purchase") {
        // Only a token: the store itself says whether it sold that.
        auto sold = storeFolder_.empty() ? std::nullopt : store::LocalStore::FindByToken(storeFolder_, token);
        // The store's record must be in the Purchased state and name the same product as the
        // request. The order id and time are then taken from that record, not from the request.
        if (!sold || sold->state != store::StorePurchaseState::Purchased || sold->productId != storeProductName)
            return Status("VALIDATION_FAILED", "The store knows no such paid purchase");
        orderId = sold->orderId;
        purchasedMs = sold->purchaseTimeMs;
    }
    // The catalog is read at this moment, so a paid product that has since been removed, or that
    // this store does not sell, is refused and no row is written.
    const core::Json catalog = Catalog();
    for (const auto& entry : catalog["products"]) {
        auto product = ForStore(entry, store);
        if (!product.is_null() && Text(product, "storeProductName") == storeProductName)
            return Accept(playerId, product, store, orderId, token, purchasedMs,
                          body.is_object() ? body.value("properties", core::Json::object()) : core::Json::object(),
                          nowMs);
    }
    return Status("VALIDATION_FAILED", "No product " + storeProductName + " in the catalog");
}

} // namespace services
