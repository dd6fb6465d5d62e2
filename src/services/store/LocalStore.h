#pragma once
// The platform store on this machine, in place of the phone's app store. It sells the store products
// of the billing catalog at the catalog's prices, asks the player to confirm every purchase in its own
// dialog in the window, and keeps every purchase in SQLite in its folder, so that a purchase paid
// while the game was down, or killed half way, is still there at the next start. The app must finish
// each purchase (consume it, or acknowledge what is kept); until then the store hands it out again.
//
// Receipts are signed with the store's own key, made at the first start and kept owner-only in its
// folder; the backend stand-in checks them with that key, as a backend checks a real store's receipts
// with the store's public key.
//
// The store's answers come on the loop's thread, a frame later (a purchase and its finishing
// SlowSeconds later with the fault Slow). The static look-ups at the end open their own connection and may be called from any thread
// and from other processes (the backend's threads, the store tool).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "services/store/StoreFault.h"

namespace services::store {

enum class StoreResponse {
    Ok,
    UserCanceled,
    ServiceUnavailable, // not running, or the fault Error
    ItemUnavailable,    // the store does not sell that product
    ItemAlreadyOwned,   // an earlier purchase of it is not finished (or a kept product is owned)
    ItemNotOwned,       // finishing a purchase the store does not hold
    DeveloperError,     // finishing a purchase in a way its state does not allow
};
const char* ToString(StoreResponse response);

enum class StorePurchaseState { Pending = 0, Purchased = 1 };

struct StoreProductDetails {
    std::string productId; // the store product name ("com.drommel.pellum.gems_small")
    std::string title;
    bool consumable = true;
    std::int64_t priceMicros = 0;
    std::string currencyCode;
    std::string countryCode;
    std::string formattedPrice; // "$0.99"
};

struct StorePurchase {
    std::string orderId;
    std::string purchaseToken;
    std::string productId;
    std::string accountId; // the obfuscated account the app passed with the purchase
    std::int64_t purchaseTimeMs = 0;
    StorePurchaseState state = StorePurchaseState::Purchased;
    bool acknowledged = false;
    std::string originalJson; // the receipt, as signed
    std::string signature;
};

struct PurchaseFlowResult {
    StoreResponse response = StoreResponse::ServiceUnavailable;
    std::optional<StorePurchase> purchase; // with Ok
    std::string debugMessage;
};

class LocalStore {
public:
    static constexpr const char* kFileName = "store.db";
    static constexpr const char* kKeyFileName = "receipt.key";
    static constexpr double SlowSeconds = 20.0;

    // Opens the store in `folder` (created owner-only) selling the products of `catalogFile`. False
    // when it cannot open; every call then answers ServiceUnavailable.
    static bool Start(const std::filesystem::path& folder, const std::filesystem::path& catalogFile,
                      StoreFault fault = StoreFault::None);
    static void Stop();
    static bool IsRunning();
    static void SetFault(StoreFault fault);
    static StoreFault Fault();

    // The details of the products the store sells among `productIds`, in that order.
    static core::Task<std::vector<StoreProductDetails>> QueryProductDetails(std::vector<std::string> productIds);
    // Shows the confirmation dialog (unless a fault answers first) and records the purchase.
    static core::Task<PurchaseFlowResult> LaunchPurchaseFlow(std::string productId, std::string accountId);
    // What the store holds that is not consumed: pending, unfinished and kept purchases, oldest first.
    static core::Task<std::vector<StorePurchase>> QueryPurchases();
    static core::Task<StoreResponse> Acknowledge(std::string purchaseToken);
    static core::Task<StoreResponse> Consume(std::string purchaseToken);
    // A purchase that changed while the game runs: a pending payment that went through.
    static core::Event<const StorePurchase&>& purchasesUpdated();
    // The pending payments go through now (the player paid at the counter); returns how many.
    static int SettlePending();

    // ---- without a running store (tools, tests, the backend)
    // Records a purchase as if it was made while the game was down.
    static std::optional<StorePurchase> RecordPurchase(const std::filesystem::path& folder,
                                                       const std::filesystem::path& catalogFile,
                                                       const std::string& productId, const std::string& accountId,
                                                       bool pending);
    static int SettlePendingIn(const std::filesystem::path& folder);
    // What the store in `folder` holds that is not consumed, oldest first.
    static std::vector<StorePurchase> Purchases(const std::filesystem::path& folder);
    static std::optional<StorePurchase> FindByToken(const std::filesystem::path& folder,
                                                    const std::string& purchaseToken);
    // The receipt key of the store in `folder`; nothing when the store has never started there.
    static std::optional<std::string> ReceiptKey(const std::filesystem::path& folder);
    // A receipt and its signature were made by the store holding `key`.
    static bool VerifyReceipt(std::string_view key, std::string_view originalJson, std::string_view signature);
};

} // namespace services::store
