/*
 * Sends store purchases to a billing backend and checks what it grants, refuses and remembers for
 * each player. The fixture writes one paid gem purchase into a store folder and opens the backend
 * on that folder and the same catalog. From there a purchase is validated first, which puts its
 * items in the player's wallet, and only then consumed. Times are passed in by the tests as plain
 * numbers.
 */
#include <gtest/gtest.h>

#include "services/sondel/SondelBillingBackend.h"
#include "services/store/LocalStore.h"
#include "support/TempFolder.h"

using services::SondelBillingBackend;
using services::store::LocalStore;

namespace {

constexpr const char* kGems = "com.drommel.pellum.gems_small";

struct SondelBillingBackendTest : ::testing::Test {
    // Declared before the store path, whose initializer calls folder.path(), and before the
    // backend, so that it is destroyed after the backend opened inside it.
    test::TempFolder folder;
    std::filesystem::path catalog = std::filesystem::path(PELLUM_CONTENT_DIR) / "billing" / "catalog.json";
    std::filesystem::path store = folder.path() / "store";
    SondelBillingBackend backend;

    SondelBillingBackendTest() {
        // The store's key is made with its first purchase; the backend reads it when it opens.
        paid = *LocalStore::RecordPurchase(store, catalog, kGems, "A", false);
        EXPECT_TRUE(backend.Open(folder.path() / "backend", catalog, store));
    }
    // Builds a validation body from a stored purchase. An empty signature means the purchase's
    // own; other text, such as "forged", replaces that one field and leaves the receipt genuine.
    // The productId is the small pack's whichever purchase is passed.
    core::Json PurchaseBody(const services::store::StorePurchase& p, std::string signature = {}) {
        return core::Json{{"productId", "vp-gems-small"},
                          {"storeProductId", p.productId},
                          {"receipt", p.originalJson},
                          {"signature", signature.empty() ? p.signature : signature}};
    }
    services::store::StorePurchase paid;
};

} // namespace

TEST_F(SondelBillingBackendTest, TheCatalogIsTheContentsSoldThroughTheStore) {
    auto reply = backend.Catalog("googleplay", false, 0);
    ASSERT_EQ(reply.status, 200);
    ASSERT_EQ(reply.body["products"].size(), 7u);
    EXPECT_EQ(reply.body["products"][0]["storeProductName"], kGems);
    EXPECT_FALSE(reply.body["products"][0].contains("storeProducts"));
    EXPECT_TRUE(backend.Catalog("amazon", false, 0).body["products"].empty());
}

TEST_F(SondelBillingBackendTest, AReceiptCountsOnceForItsPlayerAndOnlyWithTheStoresSignature) {
    // The forged attempt goes first: the genuine one after it still answers OK, so a refused
    // validation does not use up the receipt.
    EXPECT_EQ(backend.Validate("A", "googleplay", "purchase", PurchaseBody(paid, "forged"), 1).body["status"],
              "VALIDATION_FAILED");
    auto ok = backend.Validate("A", "googleplay", "purchase", PurchaseBody(paid), 1000);
    EXPECT_EQ(ok.body["status"], "OK");
    const std::string id = ok.body["purchaseId"];
    EXPECT_EQ(ok.body["wallet"]["consumables"][0]["items"][0]["amount"], 100);
    auto again = backend.Validate("A", "googleplay", "purchase", PurchaseBody(paid), 2000);
    EXPECT_EQ(again.body["status"], "ALREADY_RECEIVED");
    EXPECT_EQ(again.body["purchaseId"], id);
    // The receipt belongs to the first player who validated it, and the refusal leaves no purchase
    // on record for B.
    EXPECT_EQ(backend.Validate("B", "googleplay", "purchase", PurchaseBody(paid), 3000).body["status"], "RECEIPT_USED");
    EXPECT_EQ(backend.Purchases("A").size(), 1u);
    EXPECT_TRUE(backend.Purchases("B").empty());

    // A pending payment's receipt does not pass for a paid one.
    auto pending = *LocalStore::RecordPurchase(store, catalog, "com.drommel.pellum.gems_large", "A", true);
    // The signature is the pending purchase's own, so the refusal turns on the payment state and
    // not on a bad signature.
    auto body = PurchaseBody(pending);
    body["storeProductId"] = pending.productId;
    EXPECT_EQ(backend.Validate("A", "googleplay", "purchase", body, 1).body["errorReason"], "The purchase is not paid");
}

TEST_F(SondelBillingBackendTest, ARestoreAsksTheStoreAboutATokenItHasNotSeen) {
    // A restore carries no receipt or signature, only a product name and a token, so the answer
    // rests on what the store holds for that token.
    core::Json restore{{"storeProductName", kGems}, {"purchaseToken", paid.purchaseToken}};
    EXPECT_EQ(backend.Validate("A", "googleplay", "restore", restore, 1).body["status"], "OK");
    EXPECT_EQ(backend.Validate("A", "googleplay", "restore", restore, 2).body["status"], "ALREADY_RECEIVED");
    core::Json unknown{{"storeProductName", kGems}, {"purchaseToken", "made-up"}};
    EXPECT_EQ(backend.Validate("A", "googleplay", "restore", unknown, 3).body["status"], "VALIDATION_FAILED");
}

TEST_F(SondelBillingBackendTest, ConsumingUsesUpAPurchaseOrItsItems) {
    const std::string id = backend.Validate("A", "googleplay", "purchase", PurchaseBody(paid), 1).body["purchaseId"];
    auto items = backend.Consume("A", core::Json{{"item", "gem"}, {"count", 30}});
    ASSERT_EQ(items.status, 200);
    EXPECT_EQ(items.body["consumedItems"][0]["amount"], 30);
    // 100 gems less 30 leaves 70, so 71 is one too many. The next step still finds all 70, so a
    // refused request takes nothing.
    auto tooMany = backend.Consume("A", core::Json{{"item", "gem"}, {"count", 71}});
    EXPECT_EQ(tooMany.status, 400);
    EXPECT_EQ(tooMany.body["status"], "INSUFFICIENT_ITEMS");
    auto rest = backend.Consume("A", core::Json{{"purchaseId", id}});
    ASSERT_EQ(rest.status, 200);
    EXPECT_EQ(rest.body["consumedItems"][0]["amount"], 70);
    EXPECT_TRUE(rest.body["wallet"]["consumables"].empty());
    EXPECT_EQ(backend.Consume("A", core::Json{{"purchaseId", id}}).body["status"], "ALREADY_CONSUMED");
    // The used-up purchase is gone from the wallet in the consume reply, but is kept and listed
    // when true is passed here.
    EXPECT_EQ(backend.Wallet("A", true).body["consumables"][0]["state"], "CONSUMED");
    // Another player's purchase id is answered as not found, not as ALREADY_CONSUMED.
    EXPECT_EQ(backend.Consume("B", core::Json{{"purchaseId", id}}).status, 404);
}
