/*
 * Exercises the wallet against a fake store adapter: inventory arithmetic, credits, queued
 * consumption and the translation of store errors. The adapter holds the products and records
 * consume calls until AnswerAll replies, so a test decides when an operation ends. Operations
 * share one slot, which is why several tests start another one after a failure to prove that the
 * slot was released.
 */
#include <gtest/gtest.h>

#include "billing/BillingException.h"
#include "billing/Wallet.h"
#include "core/log/Log.h"
#include "framework/logging/KorvelLog.h"
#include "support/FakeBillingAdapter.h"

using namespace framework::billing;
using Sondel::BillingTypes;
using B = Sondel::Billing;
using testsupport::FakeAdapter;

namespace {

// Each pair is the amount granted and the amount already used of one "gem" item, so {5, 2} leaves
// 3.
B::Consumable Owned(const std::string& name, std::vector<std::pair<std::uint32_t, std::uint32_t>> amountUsed) {
    B::Consumable c;
    c.VirtualProductName = name;
    c.State = BillingTypes::PurchaseState::Available;
    for (auto [amount, used] : amountUsed)
        c.Items.push_back({"gem", amount, used});
    return c;
}

// The log level is global, so it is saved and put back for later tests. The member initializer
// reads it before the constructor body raises it to ALL.
struct WalletTest : ::testing::Test {
    std::shared_ptr<FakeAdapter> adapter = std::make_shared<FakeAdapter>();
    Wallet wallet{adapter, std::make_shared<BillingExceptionHandler>()};
    framework::KorvelLogLevel saved = framework::KorvelLog::GetLogLevel();
    WalletTest() { framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL); }
    ~WalletTest() override { framework::KorvelLog::SetLogLevel(saved); }
};

} // namespace

TEST_F(WalletTest, TheInventoryCountsWhatIsLeftNeverBelowNothingPlusCredits) {
    adapter->consumables = {Owned("pack", {{5, 2}, {3, 3}}), Owned("odd", {{2, 7}})};
    wallet.CreditPlatformIndependentItems(ItemMap{{"gem", 10}});
    const auto inventory = wallet.GetInventory();
    ASSERT_EQ(inventory.size(), 1u);
    // 3 left, a fully used item adds nothing, an over-used one counts 0 (not four billion), 10 credited.
    EXPECT_EQ(inventory.at("gem"), 13u);

    adapter->used = {Owned("gone", {{4, 4}})};
    const auto consumed = wallet.GetConsumedItems();
    // The total is 16. The 7 counts in full although that item granted only 2, because the floor
    // at zero applies to what is left, not to what was used.
    EXPECT_EQ(consumed.at("gem"), 4u + 2 + 3 + 7); // used of used and owned ones; credits are not consumption
}

TEST_F(WalletTest, CreditsAddUpAndAreLogged) {
    core::LogCapture capture;
    wallet.CreditPlatformIndependentItems(ItemMap{{"gem", 50}});
    wallet.CreditPlatformIndependentItems(ItemMap{{"gem", 50}});
    // An absent item map is accepted and changes nothing, so the balance stays at 100.
    wallet.CreditPlatformIndependentItems(std::nullopt);
    EXPECT_EQ(wallet.GetInventory().at("gem"), 100u);
    EXPECT_TRUE(capture.Contains("[Korvel/Wallet]: Credited platform-independent item: gem, Amount: 50. New balance: 100"));
}

TEST_F(WalletTest, ConsumptionsRunOneAfterTheOtherAndAnUnknownProductFreesTheSlot) {
    adapter->consumables = {Owned("pack", {{5, 0}})};
    core::LogCapture capture;
    auto missing = wallet.Consume("nothing");
    // No adapter answer is needed here: the lookup fails first, and the task completes with an
    // empty result instead of an exception.
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_FALSE(missing.Result().has_value());
    EXPECT_TRUE(capture.Contains("No consumable has been found from target product (nothing)!"));

    auto first = wallet.Consume("pack");
    auto second = wallet.Consume("pack");
    EXPECT_EQ(adapter->consumeCalls.size(), 1u); // the second waits for the first's answer
    // Answering the first call is what sends the second to the adapter, raising the call count
    // from 1 to 2. The second then needs an answer of its own.
    adapter->AnswerAll();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result()->at("gem"), 5u);
    EXPECT_EQ(adapter->consumeCalls.size(), 2u);
    adapter->AnswerAll();
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(WalletTest, StoreErrorsBecomeBillingExceptionsAndAnUnknownCodeStillEnds) {
    // The error callback runs inside the refresh call itself, so the task is already faulted when
    // it is returned.
    adapter->onRefresh = [](B::SuccessCallback, B::ErrorCallback e) { e(BillingTypes::ErrorCode::ErrorNetwork, "down"); };
    auto refresh = wallet.RefreshPurchases();
    ASSERT_TRUE(refresh.IsFaulted());
    EXPECT_THROW(refresh.Result(), BillingNetworkException);

    adapter->onRefresh = [](B::SuccessCallback, B::ErrorCallback e) {
        // This code has no exception type of its own here and falls to the general one, but the
        // task must still end.
        e(BillingTypes::ErrorCode::ErrorPurchaseLimitExceeded, "limit");
    };
    auto limited = wallet.RefreshPurchases();
    ASSERT_TRUE(limited.IsFaulted());
    EXPECT_THROW(limited.Result(), BillingOtherException);

    // Callbacks dropped without an answer end the wait too, and the next operation runs.
    adapter->onRefresh = [](B::SuccessCallback, B::ErrorCallback) {};
    auto dropped = wallet.RefreshPurchases();
    EXPECT_TRUE(dropped.IsCanceled());
    adapter->onRefresh = [](B::SuccessCallback ok, B::ErrorCallback) { ok(); };
    // Succeeds only if the dropped operation gave up its slot; otherwise this refresh would stay
    // queued.
    EXPECT_TRUE(wallet.RefreshPurchases().IsCompletedSuccessfully());

    // This overload asks for an amount of an item rather than a product. No gems were put in the
    // adapter, so 3 cannot be covered.
    auto items = wallet.Consume("gem", 3);
    adapter->AnswerAll();
    EXPECT_THROW(items.Result(), BillingInsufficientItemsException);
}
