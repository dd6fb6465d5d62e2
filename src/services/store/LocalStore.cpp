/*
 * Sells catalog products and keeps the purchases as signed rows in an SQLite table. A purchase
 * starts out pending or paid and moves on through updates of its row; rows are not deleted. The
 * running store lives in one State per process context, filled by Start and emptied by Stop. Its
 * tasks wait in Answer first and check `running` afterwards, because Stop may have come in
 * between. RecordPurchase, SettlePendingIn, Purchases and FindByToken skip that State and open a
 * connection of their own, sharing the SQL helpers with the running store.
 */
#include "services/store/LocalStore.h"

#include <chrono>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "engine/files/Files.h"
#include "services/crypto/Crypto.h"
#include "services/sqlite/SqliteDatabase.h"
#include "services/store/StoreDialog.h"
#include "services/store/StorePrice.h"

namespace services::store {
namespace {

// The token is the primary key, so inserting the same token twice fails. Consumed rows stay in the
// table with consumed = 1, which is why the queries for open purchases filter on that column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS purchases(token TEXT PRIMARY KEY, order_id TEXT NOT NULL, product_id TEXT "
    "NOT NULL, account_id TEXT NOT NULL, purchase_time INTEGER NOT NULL, state INTEGER NOT NULL, "
    "acknowledged INTEGER NOT NULL DEFAULT 0, consumed INTEGER NOT NULL DEFAULT 0, original_json TEXT NOT "
    "NULL, signature TEXT NOT NULL);";
// ReadPurchase reads these columns by position, 0 to 8, so a change of order here needs the same
// change there.
constexpr const char* kColumns =
    "order_id, token, product_id, account_id, purchase_time, state, acknowledged, original_json, signature";
constexpr const char* kStoreName = "googleplay";
constexpr const char* kPackageName = "com.drommel.pellum";
constexpr const char* kCountry = "US";

void StoreLog(const std::string& line) {
    core::Log::Info("[LocalStore] " + line);
}

std::int64_t NowMs() {
    const auto now = core::DeviceClock::Current().utcNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// The store products of the billing catalog, by store product name.
std::map<std::string, StoreProductDetails> LoadProducts(const std::filesystem::path& catalogFile) {
    std::map<std::string, StoreProductDetails> products;
    const auto text = engine::Files::ReadText(catalogFile);
    auto parsed = core::ParseJson(text.value_or(""));
    // Without a "products" array the map comes back empty. Start still succeeds then, and a
    // purchase answers ItemUnavailable.
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["products"].is_array()) {
        core::Log::Error("[LocalStore] the catalog cannot be read: " + catalogFile.string());
        return products;
    }
    for (const auto& entry : (*parsed.value)["products"]) {
        if (!entry.is_object()) continue;
        const auto stores = entry.value("storeProducts", core::Json::object());
        // Entries without a product name for this store are left out, so the catalog may hold
        // products that are sold elsewhere only.
        if (!stores.is_object() || !stores.contains(kStoreName) || !stores[kStoreName].is_string()) continue;
        StoreProductDetails details;
        details.productId = stores[kStoreName].get<std::string>();
        details.title = entry.value("title", details.productId);
        details.consumable = entry.value("productType", std::string("consumable")) == "consumable";
        const auto price = entry.value("price", core::Json::object());
        // Prices count millionths of the currency unit: 990000 is 0.99. An entry without a price
        // object is listed at 0 USD.
        details.priceMicros = price.is_object() ? price.value("value", std::int64_t{0}) : 0;
        details.currencyCode = price.is_object() ? price.value("currency", std::string("USD")) : "USD";
        details.countryCode = kCountry;
        details.formattedPrice = FormatStorePrice(details.priceMicros, details.currencyCode);
        // The map copies its key before the assignment moves from `details`. When two entries
        // share a store product name, the later one wins.
        products[details.productId] = std::move(details);
    }
    return products;
}

// The key is made once per store folder and never leaves it but to the backend stand-in.
std::optional<std::string> ReadKey(const std::filesystem::path& folder) {
    // A missing, unreadable or empty key file all give nothing, and no key is made here, so
    // look-ups can call this without changing the folder.
    if (!engine::Files::Exists(folder / LocalStore::kKeyFileName)) return std::nullopt;
    auto key = engine::Files::ReadText(folder / LocalStore::kKeyFileName);
    if (!key || key->empty()) return std::nullopt;
    return key;
}

std::optional<std::string> EnsureKey(const std::filesystem::path& folder) {
    // An existing key has to be reused: receipts already in the database were signed with it and
    // would no longer verify under a new one.
    if (auto key = ReadKey(folder)) return key;
    if (!engine::Files::CreateFolders(folder, engine::FileAccess::OwnerOnly)) return std::nullopt;
    // 32 random bytes become 64 hex characters. That text itself, not the decoded bytes, is the
    // HMAC key, both in the file and in memory.
    const std::string key = crypto::ToHex(crypto::RandomBytes(32));
    if (!engine::Files::WriteAtomic(folder / LocalStore::kKeyFileName, key, engine::FileAccess::OwnerOnly))
        return std::nullopt;
    return key;
}

std::string Sign(std::string_view key, std::string_view text) {
    // The HMAC covers the exact bytes of the text, so a receipt that is parsed and written again
    // with other spacing or key order no longer matches. That is why the JSON is stored as signed.
    return crypto::Base64Encode(crypto::HmacSha256(key, text));
}

StorePurchase ReadPurchase(const SqliteStatement& row) {
    StorePurchase p;
    p.orderId = row.Text(0);
    p.purchaseToken = row.Text(1);
    p.productId = row.Text(2);
    p.accountId = row.Text(3);
    p.purchaseTimeMs = row.Int(4);
    // Only 0 reads as pending; any other stored number counts as purchased.
    p.state = row.Int(5) == 0 ? StorePurchaseState::Pending : StorePurchaseState::Purchased;
    p.acknowledged = row.Int(6) != 0;
    p.originalJson = row.Text(7);
    p.signature = row.Text(8);
    return p;
}

// The receipt carries the purchase state, so a pending receipt never passes for a paid one.
void SignReceipt(StorePurchase& p, const std::string& key) {
    // All the fields used here must be set before the call, and a later change to one of them
    // needs a new signature. The receipt writes 0 for paid and 4 for pending, while the state
    // column holds 1 for paid and 0 for pending, so the two must not be mixed. The acknowledged
    // and consumed flags are not in the receipt, so finishing a purchase leaves its signature
    // valid.
    p.originalJson =
        core::WriteJson(core::Json{{"orderId", p.orderId},
                                   {"packageName", kPackageName},
                                   {"productId", p.productId},
                                   {"purchaseTime", p.purchaseTimeMs},
                                   {"purchaseState", p.state == StorePurchaseState::Purchased ? 0 : 4},
                                   {"purchaseToken", p.purchaseToken},
                                   {"obfuscatedAccountId", p.accountId}});
    p.signature = Sign(key, p.originalJson);
}

// Builds and signs a purchase in memory only; it exists for the store once Insert has written it.
StorePurchase NewPurchase(const std::string& productId, const std::string& accountId, bool pending,
                          const std::string& key) {
    StorePurchase p;
    p.purchaseToken = crypto::RandomToken(24);
    const auto digits = crypto::ToHex(crypto::RandomBytes(8));
    // 8 random bytes give 16 hex digits, cut into four groups of four, as in
    // GPA.1234-5678-9012-3456.
    p.orderId = "GPA." + digits.substr(0, 4) + "-" + digits.substr(4, 4) + "-" + digits.substr(8, 4) + "-" +
                digits.substr(12, 4);
    p.productId = productId;
    p.accountId = accountId;
    p.purchaseTimeMs = NowMs();
    p.state = pending ? StorePurchaseState::Pending : StorePurchaseState::Purchased;
    SignReceipt(p, key);
    return p;
}

// Writes a new row as neither acknowledged (the literal 0) nor consumed (the column's default).
// The state is stored as the enum's number, and the queries compare with 0 and 1, so the values of
// StorePurchaseState must not be renumbered. False means that nothing was recorded.
bool Insert(SqliteDatabase& db, const StorePurchase& p) {
    SqliteStatement insert(db,
                           "INSERT INTO purchases(order_id, token, product_id, account_id, purchase_time, "
                           "state, acknowledged, original_json, signature) VALUES(?1, ?2, ?3, ?4, ?5, ?6, "
                           "0, ?7, ?8)");
    insert.Bind(1, p.orderId)
        .Bind(2, p.purchaseToken)
        .Bind(3, p.productId)
        .Bind(4, p.accountId)
        .Bind(5, p.purchaseTimeMs)
        .Bind(6, static_cast<std::int64_t>(p.state))
        .Bind(7, p.originalJson)
        .Bind(8, p.signature);
    return insert.Run();
}

std::vector<StorePurchase> Select(SqliteDatabase& db, const std::string& where,
                                  const std::string& bound = {}) {
    std::vector<StorePurchase> found;
    // `where` becomes part of the SQL, so callers pass fixed text there and hand over values
    // through `bound`. Purchases of the same millisecond keep the order in which they were
    // inserted, through rowid.
    const std::string sql = std::string("SELECT ") + kColumns + " FROM purchases WHERE " + where +
                            " ORDER BY purchase_time, rowid";
    SqliteStatement select(db, sql.c_str());
    // An empty value is not bound. SQLite then treats ?1 as NULL, which equals nothing, so looking
    // for an empty token finds no row.
    if (!bound.empty()) select.Bind(1, bound);
    while (select.NextRow())
        found.push_back(ReadPurchase(select));
    return found;
}

// Pending payments go through: the receipts are signed anew with the paid state.
std::vector<StorePurchase> Settle(SqliteDatabase& db, const std::string& key) {
    auto pending = Select(db, "consumed = 0 AND state = 0");
    std::vector<StorePurchase> settled;
    for (auto& p : pending) {
        p.state = StorePurchaseState::Purchased;
        SignReceipt(p, key);
        // The condition state = 0 is checked again in the update because another connection may
        // have settled the row since the Select. The change count then is 0 and the purchase is
        // left out, so one payment is not reported twice. A row whose update fails stays pending
        // for the next call.
        SqliteStatement update(db, "UPDATE purchases SET state = 1, original_json = ?2, signature = ?3 WHERE "
                                   "token = ?1 AND state = 0");
        if (update.Bind(1, p.purchaseToken).Bind(2, p.originalJson).Bind(3, p.signature).Run() &&
            db.Changes() == 1)
            settled.push_back(p);
    }
    return settled;
}

bool OpenAt(SqliteDatabase& db, const std::filesystem::path& folder) {
    // The schema goes along with each opening; IF NOT EXISTS leaves a table that is already there
    // as it is.
    return db.Open(folder / LocalStore::kFileName, kSchema);
}

// The key, the products and the connection are meant for use only while `running` is true; Stop
// clears them, so code that has waited must look at `running` before it touches them.
struct State {
    std::filesystem::path folder;
    SqliteDatabase db{[](const std::string& line) { core::Log::Error("[LocalStore] " + line); }};
    std::string key;
    std::map<std::string, StoreProductDetails> products;
    StoreFault fault = StoreFault::None;
    bool running = false;
    core::Event<const StorePurchase&> updated;
};

State& S() {
    return core::ProcessContext::Current().Get<State>();
}

// Every answer of the store arrives later, as from a store app on the phone; with the fault Slow the
// purchase and its finishing take SlowSeconds (the queries of a start-up stay quick).
core::Task<void> Answer(bool purchaseStep = false) {
    // The fault is read once, when the wait begins; changing it later neither shortens nor
    // lengthens a wait under way.
    if (purchaseStep && S().fault == StoreFault::Slow)
        co_await core::Tasks::Delay(LocalStore::SlowSeconds, true);
    else
        co_await core::Tasks::NextFrame();
}

// Shared by Acknowledge and Consume. The token is taken by value because the coroutine outlives
// the caller's expression.
core::Task<StoreResponse> Finish(std::string token, bool consume) {
    co_await Answer(true);
    auto& s = S();
    if (!s.running) co_return StoreResponse::ServiceUnavailable;
    // Consumed rows are not found here, so consuming a purchase twice answers ItemNotOwned the
    // second time, while acknowledging it twice answers Ok both times.
    auto found = Select(s.db, "consumed = 0 AND token = ?1", token);
    if (found.empty()) co_return StoreResponse::ItemNotOwned;
    // A pending purchase is not paid yet and can be neither acknowledged nor consumed until it is
    // settled.
    if (found.front().state != StorePurchaseState::Purchased) co_return StoreResponse::DeveloperError;
    SqliteStatement update(s.db, consume
                                     ? "UPDATE purchases SET consumed = 1, acknowledged = 1 WHERE token = ?1"
                                     : "UPDATE purchases SET acknowledged = 1 WHERE token = ?1");
    if (!update.Bind(1, token).Run()) co_return StoreResponse::ServiceUnavailable;
    StoreLog(fmt::format("{} {}", consume ? "consumed" : "acknowledged", found.front().orderId));
    co_return StoreResponse::Ok;
}

} // namespace

const char* ToString(StoreResponse response) {
    switch (response) {
    case StoreResponse::Ok:
        return "OK";
    case StoreResponse::UserCanceled:
        return "USER_CANCELED";
    case StoreResponse::ServiceUnavailable:
        return "SERVICE_UNAVAILABLE";
    case StoreResponse::ItemUnavailable:
        return "ITEM_UNAVAILABLE";
    case StoreResponse::ItemAlreadyOwned:
        return "ITEM_ALREADY_OWNED";
    case StoreResponse::ItemNotOwned:
        return "ITEM_NOT_OWNED";
    case StoreResponse::DeveloperError:
        return "DEVELOPER_ERROR";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new response has no name here.
    return "ERROR";
}

bool LocalStore::Start(const std::filesystem::path& folder, const std::filesystem::path& catalogFile,
                       StoreFault fault) {
    // A store that is already running is closed first, which also drops the subscribers of
    // purchasesUpdated; they have to subscribe again after a restart.
    Stop();
    auto& s = S();
    auto key = EnsureKey(folder);
    if (!key || !OpenAt(s.db, folder)) {
        core::Log::Error("[LocalStore] cannot open the store in " + folder.string());
        return false;
    }
    s.folder = folder;
    s.key = std::move(*key);
    s.products = LoadProducts(catalogFile);
    s.fault = fault;
    // Set last, so a start that fails above leaves the store marked as not running.
    s.running = true;
    StoreLog(fmt::format("open with {} products (fault: {})", s.products.size(), ToString(fault)));
    return true;
}

void LocalStore::Stop() {
    auto& s = S();
    if (!s.running) return;
    // Cleared before the dialog is cancelled and the database closed, so whatever the cancelling
    // sets off already finds the store stopped.
    s.running = false;
    // A confirmation still open answers as cancelled; nothing is recorded any more.
    if (auto* dialog = StoreDialog::Current()) dialog->Cancel();
    s.db.Close();
    s.key.clear();
    s.products.clear();
    s.updated.Clear();
    s.fault = StoreFault::None;
}

bool LocalStore::IsRunning() {
    return S().running;
}

void LocalStore::SetFault(StoreFault fault) {
    // LaunchPurchaseFlow reads the fault before it opens the dialog, so a change made while the
    // dialog is up counts for the next purchase. Start overwrites the value set here.
    S().fault = fault;
}

StoreFault LocalStore::Fault() {
    return S().fault;
}

core::Event<const StorePurchase&>& LocalStore::purchasesUpdated() {
    return S().updated;
}

core::Task<std::vector<StoreProductDetails>>
LocalStore::QueryProductDetails(std::vector<std::string> productIds) {
    co_await Answer();
    std::vector<StoreProductDetails> found;
    auto& s = S();
    if (!s.running) co_return found;
    // Ids the store does not sell are skipped without an error, so the result can be shorter than
    // the request; an id asked for twice appears twice.
    for (const auto& id : productIds)
        if (auto it = s.products.find(id); it != s.products.end()) found.push_back(it->second);
    co_return found;
}

core::Task<PurchaseFlowResult> LocalStore::LaunchPurchaseFlow(std::string productId, std::string accountId) {
    co_await Answer(true);
    auto& s = S();
    PurchaseFlowResult result;
    // The result starts out as ServiceUnavailable, so this branch and the failed Insert below set
    // only the message.
    if (!s.running || s.fault == StoreFault::Error) {
        result.debugMessage = "The store is not available";
        co_return result;
    }
    if (s.fault == StoreFault::Cancel) {
        result.response = StoreResponse::UserCanceled;
        co_return result;
    }
    auto product = s.products.find(productId);
    if (product == s.products.end()) {
        result.response = StoreResponse::ItemUnavailable;
        result.debugMessage = "The store does not sell " + productId;
        co_return result;
    }
    // Pending and acknowledged purchases block a new one too, whichever account made them; only a
    // consumed purchase frees the product.
    if (!Select(s.db, "consumed = 0 AND product_id = ?1", productId).empty()) {
        result.response = StoreResponse::ItemAlreadyOwned;
        result.debugMessage = "An earlier purchase of " + productId + " is not finished";
        co_return result;
    }
    const bool pending = s.fault == StoreFault::Pending;
    core::TaskCompletionSource<bool> confirmed;
    // `product` points into the map that Stop clears, so it is used up here and must not be
    // touched after the wait below.
    StoreDialog::Open(product->second.title, product->second.formattedPrice,
                      [confirmed](bool ok) mutable { confirmed.TrySetResult(ok); });
    const bool ok = co_await confirmed.task();
    if (!ok) {
        result.response = StoreResponse::UserCanceled;
        co_return result;
    }
    // The store may have been stopped between the player's answer and this point. The key would be
    // empty and the database closed, so nothing may be signed or inserted.
    if (!S().running) {
        result.response = StoreResponse::ServiceUnavailable;
        co_return result;
    }
    StorePurchase purchase = NewPurchase(productId, accountId, pending, s.key);
    if (!Insert(s.db, purchase)) {
        result.debugMessage = "The purchase could not be recorded";
        co_return result;
    }
    StoreLog(
        fmt::format("{} {} ({})", pending ? "pending payment for" : "paid", productId, purchase.orderId));
    result.response = StoreResponse::Ok;
    result.purchase = std::move(purchase);
    co_return result;
}

core::Task<std::vector<StorePurchase>> LocalStore::QueryPurchases() {
    co_await Answer();
    auto& s = S();
    // A stopped store gives the same empty list as a store that holds nothing; IsRunning tells the
    // two apart.
    if (!s.running) co_return std::vector<StorePurchase>{};
    co_return Select(s.db, "consumed = 0");
}

core::Task<StoreResponse> LocalStore::Acknowledge(std::string purchaseToken) {
    // Leaves consumed at 0: the purchase is still listed, and its product cannot be bought again.
    return Finish(std::move(purchaseToken), false);
}

core::Task<StoreResponse> LocalStore::Consume(std::string purchaseToken) {
    // Takes the purchase out of QueryPurchases and lets the product be bought again.
    return Finish(std::move(purchaseToken), true);
}

int LocalStore::SettlePending() {
    auto& s = S();
    if (!s.running) return 0;
    // The rows are all written before the first event goes out, so a handler that queries the
    // store finds them paid. This is the only place that raises purchasesUpdated; a purchase made
    // through the dialog is reported by its task's result.
    const auto settled = Settle(s.db, s.key);
    for (const auto& p : settled) {
        StoreLog("payment went through for " + p.productId + " (" + p.orderId + ")");
        s.updated.Invoke(p);
    }
    return static_cast<int>(settled.size());
}

std::optional<StorePurchase> LocalStore::RecordPurchase(const std::filesystem::path& folder,
                                                        const std::filesystem::path& catalogFile,
                                                        const std::string& productId,
                                                        const std::string& accountId, bool pending) {
    // Checked before EnsureKey, so an unknown product does not create a folder or a key. Unlike
    // LaunchPurchaseFlow, this does not look for an unfinished purchase of the same product.
    if (!LoadProducts(catalogFile).contains(productId)) return std::nullopt;
    auto key = EnsureKey(folder);
    SqliteDatabase db([](const std::string& line) { core::Log::Error("[LocalStore] " + line); });
    if (!key || !OpenAt(db, folder)) return std::nullopt;
    StorePurchase purchase = NewPurchase(productId, accountId, pending, *key);
    if (!Insert(db, purchase)) return std::nullopt;
    return purchase;
}

int LocalStore::SettlePendingIn(const std::filesystem::path& folder) {
    // ReadKey makes no key: a folder without one has no receipts to sign anew, and the answer is
    // 0. No event is raised here either.
    auto key = ReadKey(folder);
    SqliteDatabase db([](const std::string& line) { core::Log::Error("[LocalStore] " + line); });
    if (!key || !OpenAt(db, folder)) return 0;
    return static_cast<int>(Settle(db, *key).size());
}

std::vector<StorePurchase> LocalStore::Purchases(const std::filesystem::path& folder) {
    SqliteDatabase db([](const std::string& line) { core::Log::Error("[LocalStore] " + line); });
    // Tested before opening, so asking about a folder without a store does not get as far as
    // OpenAt and its schema.
    if (!engine::Files::Exists(folder / kFileName) || !OpenAt(db, folder)) return {};
    return Select(db, "consumed = 0");
}

std::optional<StorePurchase> LocalStore::FindByToken(const std::filesystem::path& folder,
                                                     const std::string& purchaseToken) {
    // Quiet: the backend's threads must not use the game's log.
    SqliteDatabase db(nullptr);
    if (!engine::Files::Exists(folder / kFileName) || !OpenAt(db, folder)) return std::nullopt;
    // Without the consumed filter, so a purchase can still be looked up after it was consumed. The
    // token is the primary key, so there is one row at most.
    auto found = Select(db, "token = ?1", purchaseToken);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<std::string> LocalStore::ReceiptKey(const std::filesystem::path& folder) {
    return ReadKey(folder);
}

bool LocalStore::VerifyReceipt(std::string_view key, std::string_view originalJson,
                               std::string_view signature) {
    // HMAC accepts an empty key as well, so without this line a signature made with no key at all
    // would pass.
    if (key.empty()) return false;
    // The signature is computed again from the text and compared in constant time. A receipt
    // signed while pending still verifies after the payment went through, so a caller must also
    // read purchaseState in the text.
    return crypto::ConstantTimeEquals(Sign(key, originalJson), signature);
}

} // namespace services::store
