/*
 * Plays through a local store that sells the catalog's products in a dialog, signs a receipt for
 * each purchase and keeps purchases in a folder until they are consumed. The store is reached
 * through static calls, so the fixture starts it before each test and stops it afterwards. Its
 * calls return tasks, and the tests run the scene's loop until these complete. Faults set on the
 * store change how later purchases end, and purchases can also be recorded in the folder while the
 * store is stopped.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/files/Files.h"
#include "services/store/LocalStore.h"
#include "services/store/StoreDialog.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace services::store;

namespace {

constexpr const char* kGems = "com.drommel.pellum.gems_small";
constexpr const char* kNoAds = "com.drommel.pellum.remove_ads";

struct LocalStoreTest : testsupport::SceneFixture {
    test::TempFolder folder;
    std::filesystem::path store = folder.path() / "store";
    std::filesystem::path catalog = std::filesystem::path(PELLUM_CONTENT_DIR) / "billing" / "catalog.json";

    LocalStoreTest() { EXPECT_TRUE(LocalStore::Start(store, catalog)); }
    // The last test has already stopped the store by this point, so Stop has to allow a second
    // call.
    ~LocalStoreTest() override { LocalStore::Stop(); }

    // Runs frames until the task completes and returns its result. Running out of frames fails the
    // test, so a small limit also checks that an answer comes quickly.
    template <typename T> T Await(core::Task<T> task, int frames = 600) {
        loop.RunUntil([&] { return task.IsCompleted(); }, frames);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Starts a purchase and answers the store's dialog.
    PurchaseFlowResult Buy(const std::string& product, bool confirm) {
        auto flow = LocalStore::LaunchPurchaseFlow(product, "player-1");
        loop.RunUntil([] { return StoreDialog::Current() != nullptr; }, 60);
        // A flow that ends without a dialog leaves this null after the 60 frames; nothing is
        // pressed then, and the flow's own answer is returned.
        if (auto* dialog = StoreDialog::Current()) {
            if (confirm)
                dialog->Buy();
            else
                dialog->Cancel();
        }
        return Await(flow);
    }
};

} // namespace

TEST_F(LocalStoreTest, ItSellsTheCatalogsProductsAtTheirPrices) {
    auto details = Await(LocalStore::QueryProductDetails({kGems, "com.unknown", kNoAds}));
    // The unknown id in the middle is left out without an error, and the other two keep the order
    // they were asked in. A caller can't match results to requests by index.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].title, "Handful of Gems");
    // Micros are millionths of the currency unit: 990000 / 1000000 = 0.99.
    EXPECT_EQ(details[0].priceMicros, 990000);
    EXPECT_EQ(details[0].formattedPrice, "$0.99");
    EXPECT_TRUE(details[0].consumable);
    EXPECT_FALSE(details[1].consumable);
}

TEST_F(LocalStoreTest, AConfirmedPurchaseIsRecordedWithAReceiptOnlyItsKeySigns) {
    auto bought = Buy(kGems, true);
    ASSERT_EQ(bought.response, StoreResponse::Ok);
    const auto& p = *bought.purchase;
    EXPECT_EQ(p.state, StorePurchaseState::Purchased);
    EXPECT_TRUE(p.orderId.starts_with("GPA."));
    const auto key = LocalStore::ReceiptKey(store);
    ASSERT_TRUE(key);
    EXPECT_TRUE(LocalStore::VerifyReceipt(*key, p.originalJson, p.signature));
    EXPECT_FALSE(LocalStore::VerifyReceipt("another key", p.originalJson, p.signature));
    std::string forged = p.originalJson;
    // Both names are 10 characters long, so only the product changes and the rest of the receipt
    // stays as it was signed.
    forged.replace(forged.find("gems_small"), 10, "gems_large");
    EXPECT_FALSE(LocalStore::VerifyReceipt(*key, forged, p.signature));
    EXPECT_EQ(engine::Files::ReadText(store / LocalStore::kKeyFileName), key);

    // An unfinished purchase is handed out again, and blocks a second one of the same product.
    EXPECT_EQ(Await(LocalStore::QueryPurchases()).size(), 1u);
    EXPECT_EQ(Await(LocalStore::LaunchPurchaseFlow(kGems, "player-1")).response, StoreResponse::ItemAlreadyOwned);
    // Consuming ends the ownership, so the same token is refused the second time and the purchase
    // is no longer handed out.
    EXPECT_EQ(Await(LocalStore::Consume(p.purchaseToken)), StoreResponse::Ok);
    EXPECT_EQ(Await(LocalStore::Consume(p.purchaseToken)), StoreResponse::ItemNotOwned);
    EXPECT_TRUE(Await(LocalStore::QueryPurchases()).empty());
}

TEST_F(LocalStoreTest, FaultsAnswerWithoutTheDialogOrLeaveThePaymentPending) {
    EXPECT_EQ(Buy(kGems, false).response, StoreResponse::UserCanceled);
    LocalStore::SetFault(StoreFault::Cancel);
    // Launched directly and not through Buy, because these two faults must complete with nobody
    // answering a dialog.
    EXPECT_EQ(Await(LocalStore::LaunchPurchaseFlow(kGems, "p")).response, StoreResponse::UserCanceled);
    LocalStore::SetFault(StoreFault::Error);
    EXPECT_EQ(Await(LocalStore::LaunchPurchaseFlow(kGems, "p")).response, StoreResponse::ServiceUnavailable);
    EXPECT_EQ(StoreDialog::Current(), nullptr);

    LocalStore::SetFault(StoreFault::Pending);
    auto pending = Buy(kNoAds, true);
    // Ok does not mean paid: a pending purchase gets the same response, so the state has to be
    // read before anything is granted. Until it is paid it can't be acknowledged either.
    ASSERT_EQ(pending.response, StoreResponse::Ok);
    EXPECT_EQ(pending.purchase->state, StorePurchaseState::Pending);
    EXPECT_EQ(Await(LocalStore::Acknowledge(pending.purchase->purchaseToken)), StoreResponse::DeveloperError);
    std::vector<StorePurchase> updates;
    auto listening = LocalStore::purchasesUpdated().Add([&](const StorePurchase& p) { updates.push_back(p); });
    // Returns how many purchases became paid. No frame runs before updates is read, so the
    // listeners are called before this returns.
    EXPECT_EQ(LocalStore::SettlePending(), 1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].state, StorePurchaseState::Purchased);
    // The settled purchase comes with a receipt and signature of its own, which must match under
    // the store's key again.
    EXPECT_TRUE(LocalStore::VerifyReceipt(*LocalStore::ReceiptKey(store), updates[0].originalJson, updates[0].signature));
    EXPECT_EQ(Await(LocalStore::Acknowledge(updates[0].purchaseToken)), StoreResponse::Ok);
    auto held = Await(LocalStore::QueryPurchases());
    ASSERT_EQ(held.size(), 1u); // a kept product stays, acknowledged
    EXPECT_TRUE(held[0].acknowledged);

    LocalStore::SetFault(StoreFault::Slow);
    EXPECT_TRUE(Await(LocalStore::QueryPurchases(), 2).size() == 1); // a start-up's queries stay quick
    auto slow = LocalStore::LaunchPurchaseFlow(kGems, "p");
    // One second short of the delay there must be no dialog; the two seconds after it end one
    // second past the delay, when it must be open.
    RunSeconds(LocalStore::SlowSeconds - 1);
    EXPECT_EQ(StoreDialog::Current(), nullptr);
    RunSeconds(2);
    ASSERT_NE(StoreDialog::Current(), nullptr);
    StoreDialog::Current()->Cancel();
    RunFrames(1);
    EXPECT_TRUE(slow.IsCompleted());
}

TEST_F(LocalStoreTest, APurchaseRecordedWhileTheGameIsDownIsThereAtTheNextStart) {
    // The fixture has started the store, so it is stopped first. RecordPurchase and FindByToken
    // then work from the folder alone, with no store running.
    LocalStore::Stop();
    EXPECT_FALSE(LocalStore::RecordPurchase(store, catalog, "com.unknown", "p", false));
    auto recorded = LocalStore::RecordPurchase(store, catalog, kGems, "player-1", false);
    ASSERT_TRUE(recorded);
    auto found = LocalStore::FindByToken(store, recorded->purchaseToken);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->orderId, recorded->orderId);
    EXPECT_FALSE(LocalStore::FindByToken(store, "no-such-token"));
    ASSERT_TRUE(LocalStore::Start(store, catalog));
    auto held = Await(LocalStore::QueryPurchases());
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].purchaseToken, recorded->purchaseToken);
    // Nobody has handled this purchase yet, so it arrives unacknowledged and the game still has to
    // deliver it.
    EXPECT_FALSE(held[0].acknowledged);
}

TEST_F(LocalStoreTest, AStoppedStoreAnswersUnavailableAndCancelsItsDialog) {
    auto flow = LocalStore::LaunchPurchaseFlow(kGems, "p");
    // The dialog has to be open before the stop, so that the stop meets a purchase in progress.
    loop.RunUntil([] { return StoreDialog::Current() != nullptr; }, 60);
    LocalStore::Stop();
    RunFrames(2);
    EXPECT_EQ(StoreDialog::Current(), nullptr);
    ASSERT_TRUE(flow.IsCompleted());
    // A purchase cut off by the stop ends as if the player had cancelled, so its caller is not
    // left waiting.
    EXPECT_EQ(flow.Result().response, StoreResponse::UserCanceled);
    // A stopped store gives an empty list, which looks the same as owning nothing.
    EXPECT_TRUE(Await(LocalStore::QueryPurchases()).empty());
}
