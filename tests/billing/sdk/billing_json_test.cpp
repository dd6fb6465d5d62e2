/*
 * Pins down how wallet JSON from the billing service becomes typed data, and how a transaction
 * becomes the body sent back for validation. The reading tests build small payloads, with Owned
 * supplying well-formed products, and check where each entry ends up, how times and counts are
 * converted and which defects throw. The WalletService tests cover the other direction: status
 * words, store paths and the request body. The body test fills one transaction step by step, so
 * its statements depend on their order.
 */
#include <gtest/gtest.h>

#include "billing/sdk/BillingJson.h"
#include "billing/sdk/WalletService.h"
#include "core/log/Log.h"
#include "framework/sondel/SondelErrors.h"

using namespace Sondel;

namespace {

// Builds a complete product entry whose ids all derive from the name, so "a" gives purchase id
// "p-a". The odd values are deliberate inputs for the assertions: 999 ms is less than one second,
// and a used count of -2 cannot be held by an unsigned field.
core::Json Owned(const std::string& name, const std::string& state, const std::string& store = "GOOGLEPLAY") {
    return core::Json{{"productName", name},
                      {"productId", "vp-" + name},
                      {"storeProductName", "com.example." + name},
                      {"state", state},
                      {"id", "p-" + name},
                      {"created", 61000},
                      {"purchased", 999},
                      {"price", {{"value", 990000}, {"currency", "EUR"}}},
                      {"store", store},
                      {"items", core::Json::array({{{"name", "gem"}, {"amount", 5}, {"used", -2}}})}};
}

} // namespace

TEST(BillingJsonTest, AWalletSplitsConsumablesByStateAndSkipsUnknownStores) {
    core::LogCapture capture;
    // Four entries go in, but only one owned and one used come out: d is dropped for its store,
    // and the sizes checked below leave room for just one of b and c in the used list.
    const core::Json payload{{"consumables", core::Json::array({Owned("a", "AVAILABLE"), Owned("b", "CONSUMED"),
                                                                Owned("c", "EXPIRED"), Owned("d", "AVAILABLE", "NOWHERE")})},
                             {"nonconsumables", core::Json::array()},
                             {"subscriptions", core::Json::array()}};
    const auto wallet = billingjson::ReadWallet(payload);
    // The lists are optionals, so they must be present before the dereferences below.
    ASSERT_TRUE(wallet.Consumables && wallet.UsedConsumables);
    ASSERT_EQ(wallet.Consumables->size(), 1u);
    const auto& a = wallet.Consumables->front();
    EXPECT_EQ(a.VirtualProductName, "a");
    EXPECT_EQ(a.PurchaseDetails->PurchaseId, "p-a");
    EXPECT_EQ(a.PurchaseDetails->Created, 61u); // milliseconds read as whole seconds
    EXPECT_EQ(a.PurchaseDetails->Purchased, 0u);
    EXPECT_EQ(a.PurchaseDetails->Price.PriceAmountMicros, 990000u);
    EXPECT_EQ(a.Items.front().Used, 0u); // a negative count reads as 0
    EXPECT_EQ(wallet.UsedConsumables->size(), 1u);
    // An empty list leaves its list absent.
    EXPECT_FALSE(wallet.NonConsumables.has_value());
    EXPECT_FALSE(wallet.Subscriptions.has_value());
    EXPECT_TRUE(capture.Contains("Skipped parsing of product \"p-d\" because of unsupported store NOWHERE."));
    // The logged count is that of the incoming entries, including the ones that reach neither
    // list.
    EXPECT_TRUE(capture.Contains("Wallet contains 4 consumables"));
}

TEST(BillingJsonTest, AMalformedEntryFailsTheWholeWallet) {
    core::Json broken = Owned("a", "AVAILABLE");
    // A missing required field throws, unlike the unknown store above, which costs only its own
    // entry.
    broken.erase("storeProductName");
    EXPECT_THROW(billingjson::ReadWallet(core::Json{{"consumables", core::Json::array({broken})}}), BillingParseError);
    // The three product names are present, so the refusal comes from the rest: there is no state,
    // and the single period has a price without a currency and no start or end.
    core::Json period{{"productName", "s"}, {"productId", "vp-s"}, {"storeProductName", "com.s"},
                      {"periods", core::Json::array({{{"price", {{"value", 1}}}}})}};
    EXPECT_THROW(billingjson::ReadSubscription(period), BillingParseError);
}

TEST(BillingJsonTest, SubscriptionsOfOneProductMergeTheirPeriodsInOrder) {
    // Start and end are given in milliseconds; 5000 is read back as second 5.
    auto sub = [](std::int64_t start, std::int64_t end, const char* state) {
        return core::Json{{"productName", "vip"}, {"productId", "vp-vip"}, {"storeProductName", "com.vip"},
                          {"state", state},
                          {"periods", core::Json::array({{{"period", {{"start", start}, {"end", end}}}}})}};
    };
    // The later, expired period comes first on purpose. The merged entry must still sort its
    // periods by start and take the Available state from the second one.
    const auto wallet =
        billingjson::ReadWallet(core::Json{{"subscriptions", core::Json::array({sub(5000, 6000, "EXPIRED"),
                                                                                sub(1000, 2000, "AVAILABLE")})}});
    ASSERT_EQ(wallet.Subscriptions->size(), 1u);
    const auto& s = wallet.Subscriptions->front();
    EXPECT_EQ(s.State, BillingTypes::PurchaseState::Available);
    ASSERT_EQ(s.SubscriptionPeriods.size(), 2u);
    EXPECT_EQ(s.SubscriptionPeriods[0].Start, 1u);
    EXPECT_EQ(s.SubscriptionPeriods[1].End, 6u);
    // The end second is inclusive: the last period ends at 6000 ms, so second 6 is active and
    // second 7 is not.
    EXPECT_TRUE(s.IsActive(6));
    EXPECT_FALSE(s.IsActive(7));
}

TEST(BillingJsonTest, ValidationStatusesAndStoreEndpoints) {
    using S = WalletService::TransactionStatus;
    // A repeated delivery counts as success, while a used receipt is a failure. Empty or unknown
    // text becomes Timeout, so an unclear answer is never taken for a final verdict.
    const std::pair<const char*, S> table[] = {{"OK", S::Success},           {"ALREADY_RECEIVED", S::Success},
                                               {"VALIDATION_FAILED", S::Failure}, {"RECEIPT_USED", S::Failure},
                                               {"CANCELLED", S::Refunded},     {"", S::Timeout},
                                               {"SOMETHING", S::Timeout}};
    for (const auto& [text, status] : table)
        EXPECT_EQ(WalletService::StatusFromText(text), status) << text;
    EXPECT_EQ(WalletService::StoreEndpoint(BillingTypes::Provider::GooglePlay, "purchase"), "stores/googleplay/purchase");
    EXPECT_EQ(WalletService::StoreEndpoint(BillingTypes::Provider::AppStore, "restore"), "stores/itunes/restore");
    // Without a concrete store there is no path to build, hence an optional rather than an empty
    // string.
    EXPECT_FALSE(WalletService::StoreEndpoint(BillingTypes::Provider::Default, "prepare").has_value());
}

TEST(BillingJsonTest, AValidationBodyCarriesTheReceiptOrForARestoreItsToken) {
    BillingTransaction t;
    t.Provider = BillingTypes::Provider::GooglePlay;
    // Each throw in this test shows the next missing precondition: first the product, then the
    // receipt, then the signature.
    EXPECT_THROW(WalletService::ValidationBody(t, false), ArgumentException);
    t.Product = std::make_shared<BillingTypes::Product>();
    t.Product->VirtualProductId = "vp-gems";
    t.Product->StoreProductId = t.Product->StoreProductName = "com.gems";
    BillingTypes::CatalogPrice price;
    price.CurrencyCode = "USD";
    price.PriceAmountMicros = 990000;
    t.Product->Price = price;
    EXPECT_THROW(WalletService::ValidationBody(t, false), ArgumentException); // no receipt
    // The receipt is itself JSON text inside a string; the restore body below has to parse it to
    // find the token.
    t.ReceiptData = {{"receiptData", R"({"purchaseToken":"tok"})"}};
    EXPECT_THROW(WalletService::ValidationBody(t, false), ArgumentException); // no signature
    t.ReceiptData["signature"] = "sig";
    t.Meta = BillingTypes::PurchaseMeta{{{"placement", "store"}}, false};
    const auto purchase = WalletService::ValidationBody(t, false);
    EXPECT_EQ(purchase["productId"], "vp-gems");
    // The price goes out in micros, unscaled: 990000 stays 990000.
    EXPECT_EQ(purchase["price"]["value"], 990000);
    EXPECT_EQ(purchase["signature"], "sig");
    EXPECT_EQ(purchase["properties"]["placement"], "store");
    // The same transaction gives a different body for a restore: the token taken from the receipt
    // replaces the signature.
    const auto restore = WalletService::ValidationBody(t, true);
    EXPECT_EQ(restore["storeProductName"], "com.gems");
    EXPECT_EQ(restore["purchaseToken"], "tok");
    EXPECT_FALSE(restore.contains("signature"));
}
