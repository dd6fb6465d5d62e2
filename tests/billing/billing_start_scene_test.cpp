/*
 * Drives BillingService with a fake store adapter, so that each test decides how the store and the
 * wallet answer. A test sets the start-up callbacks first, then calls Load, which hands back the
 * task of the second start-up step. It runs a few frames for the task to settle and looks at the
 * task, the log and the readiness. Covered are errors from the store or the wallet at start-up,
 * and a wallet that fails after a paid purchase.
 */
#include <gtest/gtest.h>

#include "billing/BillingException.h"
#include "billing/BillingService.h"
#include "core/log/Log.h"
#include "support/FakeBillingAdapter.h"
#include "support/FakeSessionProvider.h"
#include "support/FrameworkServiceFixture.h"

using framework::billing::BillingService;
using framework::billing::KorvelPurchaseStatus;
using framework::billing::PurchaseData;
using testsupport::FakeAdapter;
using Sondel::BillingTypes;
using B = Sondel::Billing;

namespace {

struct BillingStartTest : testsupport::FrameworkServiceFixture {
    std::shared_ptr<FakeAdapter> adapter = std::make_shared<FakeAdapter>();
    std::shared_ptr<testsupport::FakeSessionProvider> sessions = std::make_shared<testsupport::FakeSessionProvider>();
    std::shared_ptr<BillingService> billing = std::make_shared<BillingService>(
        sessions, std::make_shared<framework::billing::BillingExceptionHandler>(), nullptr, nullptr, Adapter());

    BillingStartTest() {
        sessions->adapter = std::make_shared<testsupport::ForwardingSessionAdapter>(nullptr);
        // The service gets its store adapter from this maker, which hands out the fixture's own;
        // it has to be set before Load for the start-up to meet the fake.
        billing->SetAdapterMaker([this](std::shared_ptr<framework::ISessionAdapter>) { return adapter; });
        auto gems = std::make_shared<BillingTypes::Product>();
        gems->VirtualProductName = "gems_small";
        gems->Items = std::map<std::string, std::uint32_t>{{"gem", 100}};
        adapter->products = {gems};
    }
    // The destructor body runs before the members are destroyed, so the service is disposed while
    // the adapter that its maker reads through this still exists.
    ~BillingStartTest() override { billing->Dispose(); }

    // Returns the LoadInitAsync task instead of running it to its end, so that a test can inspect
    // a start-up that fails.
    core::Task<void> Load() {
        RunFrames(2);
        Run(billing->PreLoadInitAsync());
        return billing->LoadInitAsync();
    }
};

} // namespace

// The store started but the wallet could not be read: the start-up fails (and is retried by its
// loading step) instead of waiting for ever.
TEST_F(BillingStartTest, AWalletThatCannotBeReadFailsTheStartUp) {
    // The store itself reports success, so the wallet's error is the only cause left for the
    // failure.
    adapter->onInitialize = [](B::SuccessCallback ok, B::ErrorCallback, B::PurchaseSuccessCallback) { ok(); };
    adapter->onRefresh = [](B::SuccessCallback, B::ErrorCallback e) { e(BillingTypes::ErrorCode::ErrorNetwork, "down"); };
    core::LogCapture capture;
    auto load = Load();
    RunFrames(3);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.IsFaulted());
    // The wallet's error code keeps its meaning: ErrorNetwork surfaces as the network exception.
    EXPECT_THROW(load.Result(), framework::billing::BillingNetworkException);
    EXPECT_FALSE(billing->IsReady());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "the wallet could not be refreshed: down"));
}

TEST_F(BillingStartTest, TheStoresStartUpErrorFailsTheStartUpWithItsCode) {
    adapter->onInitialize = [](B::SuccessCallback, B::ErrorCallback e, B::PurchaseSuccessCallback) {
        e(BillingTypes::ErrorCode::ErrorOperationFailed, "Failed to load catalog");
    };
    auto load = Load();
    RunFrames(3);
    ASSERT_TRUE(load.IsFaulted());
    try {
        // The faulted task rethrows here; the assertion above makes sure that the catch block, and
        // with it the check on the message, is reached.
        load.Result();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[Korvel/SondelBillingService]: ErrorOperationFailed - Failed to load catalog");
    }
}

// After the store took the money, a wallet that fails must not keep the purchase in progress: it is
// reported as completed, without items.
TEST_F(BillingStartTest, APaidConsumableIsReportedEvenWhenTheWalletFails) {
    adapter->onInitialize = [](B::SuccessCallback ok, B::ErrorCallback, B::PurchaseSuccessCallback) { ok(); };
    // Start-up refreshes the wallet too, so it begins up and is switched off only once the service
    // is ready. The lambda holds the flag by reference and sees the change.
    bool walletUp = true;
    adapter->onRefresh = [&](B::SuccessCallback ok, B::ErrorCallback e) {
        if (walletUp)
            ok();
        else
            e(BillingTypes::ErrorCode::ErrorNetwork, "down");
    };
    adapter->onPurchase = [](const std::shared_ptr<B::Product>& p, B::PurchaseSuccessCallback ok, B::PurchaseErrorCallback) {
        B::PurchaseInfo info;
        info.Status = B::PurchaseInfo::PurchaseStatus::Succeeded;
        info.PurchaseId = "p-1";
        info.Product = p;
        ok(info);
    };
    auto load = Load();
    RunFrames(3);
    ASSERT_TRUE(billing->IsReady());
    std::vector<PurchaseData> reported;
    auto listening = billing->OnPurchaseComplete().Add([&](const PurchaseData& d, bool) { reported.push_back(d); });
    walletUp = false;
    core::LogCapture capture;
    billing->BuyProduct("gems_small", std::nullopt, true);
    RunFrames(2);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].status, KorvelPurchaseStatus::Succeeded);
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    EXPECT_TRUE(capture.Contains("The wallet could not consume gems_small"));
    // The 100 gems of the product are not in the wallet, although the purchase was reported as
    // succeeded.
    EXPECT_TRUE(billing->Wallet()->GetInventory().empty());
}
