#include <gtest/gtest.h>

#include "billing/BillingInstaller.h"
#include "billing/PurchaseDeliveryJournal.h"
#include "core/di/DiContainer.h"
#include "core/di/TypeName.h"
#include "core/events/Subscription.h"
#include "core/log/Log.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/data/KorvelFrameworkData.h"
#include "support/BillingFixture.h"

using framework::billing::BillingService;
using framework::billing::KorvelPurchaseStatus;
using framework::billing::PurchaseData;
using framework::billing::PurchaseDeliveryJournal;
using services::store::LocalStore;
using services::store::StoreFault;

namespace {

struct Outcome {
    PurchaseData data;
    bool isFromInit = false;
    bool failed = false;
};

struct BillingServiceTest : testsupport::BillingFixture {
    std::vector<Outcome> outcomes;
    core::Subscriptions listening;

    void Listen(BillingService& billing) {
        listening += billing.OnPurchaseComplete().Add(
            [this](const PurchaseData& d, bool init) { outcomes.push_back({d, init, false}); });
        listening += billing.OnPurchaseFailure().Add([this](const PurchaseData& d) { outcomes.push_back({d, false, true}); });
    }
    std::shared_ptr<BillingService> Started() {
        auto billing = NewBilling();
        Listen(*billing);
        Start(*billing);
        EXPECT_TRUE(billing->IsReady());
        return billing;
    }
    bool WaitForOutcomes(std::size_t count, std::int64_t frames = 3000) {
        return RunUntil([&] { return outcomes.size() >= count; }, frames);
    }
    // The backend's record of the player's purchases.
    std::vector<core::Json> BackendPurchases() { return server.PlayerPurchases(*session->GetAccountId()); }
    std::size_t StoreHolds() {
        auto held = Await(LocalStore::QueryPurchases());
        return held.size();
    }
};

} // namespace

TEST_F(BillingServiceTest, TheStartUpSellsTheBackendCatalogAtTheStoresPrices) {
    auto billing = Started();
    EXPECT_EQ(billing->GetAllProducts().size(), 7u);
    auto gems = billing->GetProduct("gems_small");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->GetId(), "gems_small");
    EXPECT_EQ(gems->GetItems()->at("gem"), 100u);
    EXPECT_FLOAT_EQ(gems->GetReferencePrice(), 0.99f);
    EXPECT_EQ(billing->GetLocalizedProductPriceString("gems_small"), "$0.99");
    EXPECT_EQ(billing->GetLocalizedCurrencyCode("gems_medium"), "USD");
    EXPECT_FLOAT_EQ(billing->GetLocalizedProductPrice("gems_large"), 9.99f);
    std::string symbol;
    EXPECT_TRUE(billing->TryGetLocalizedCurrencySymbol("gems_small", symbol));
    EXPECT_EQ(symbol, "$");
    EXPECT_FALSE(billing->TryGetLocalizedCurrencySymbol("no-such-product", symbol));
    EXPECT_EQ(symbol, "");
    std::vector<std::string> gemPacks;
    for (const auto& p : billing->GetProductsByProperty("type", "Gems"))
        gemPacks.push_back(p->GetName());
    EXPECT_EQ(gemPacks, (std::vector<std::string>{"gems_small", "gems_medium", "gems_large"}));
    EXPECT_TRUE(billing->GetProduct("remove-ads")->IsRemovesAds());
    EXPECT_FALSE(billing->HasActiveSubscription());
}

TEST_F(BillingServiceTest, AConfirmedGemPackIsValidatedConsumedCreditedAndReportedOnce) {
    auto billing = Started();
    core::LogCapture capture;
    billing->BuyProduct("gems_small", std::nullopt, true);
    EXPECT_TRUE(billing->IsPurchaseInProgress());
    AnswerStore(true);
    ASSERT_TRUE(WaitForOutcomes(1));
    RunFrames(10);
    ASSERT_EQ(outcomes.size(), 1u);
    const auto& o = outcomes[0];
    EXPECT_FALSE(o.failed);
    EXPECT_FALSE(o.isFromInit);
    EXPECT_EQ(o.data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_EQ(o.data.name, "gems_small");
    EXPECT_DOUBLE_EQ(o.data.price, 0.99);
    EXPECT_EQ(o.data.currencyCode, "USD");
    EXPECT_FALSE(o.data.purchaseId.empty());
    EXPECT_TRUE(o.data.storePurchaseId.starts_with("GPA."));
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    // Billing's own credit of the consumed items; the game's currencies are not billing's.
    EXPECT_EQ(billing->Wallet()->GetInventory().at("gem"), 100u);
    EXPECT_TRUE(capture.Contains("Credited platform-independent item: gem, Amount: 100. New balance: 100"));
    auto records = BackendPurchases();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["state"], "CONSUMED");
    EXPECT_EQ(records[0]["id"], o.data.purchaseId);
    EXPECT_EQ(StoreHolds(), 0u); // finished at the store: it is not handed out again
    EXPECT_TRUE(PurchaseDeliveryJournal::Load().empty());
}

TEST_F(BillingServiceTest, RefusalsAndCancellationsEndTheirPurchase) {
    auto billing = Started();
    billing->BuyProduct("no-such-product", std::nullopt, true);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].failed);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Failed);
    EXPECT_EQ(outcomes[0].data.name, "no-such-product");
    EXPECT_EQ(outcomes[0].data.Product, nullptr);

    billing->BuyProduct("gems_medium", std::nullopt, true);
    AnswerStore(false);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_TRUE(outcomes[1].failed);
    EXPECT_EQ(outcomes[1].data.status, KorvelPurchaseStatus::Canceled);
    EXPECT_EQ(outcomes[1].data.name, "gems_medium");
    EXPECT_DOUBLE_EQ(outcomes[1].data.price, 4.99);
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    EXPECT_TRUE(BackendPurchases().empty());
}

// The store refuses a second purchase while the first runs; that refusal must not end the first one.
TEST_F(BillingServiceTest, ASecondPurchaseIsRefusedBeforeTheStoreAndTheFirstStaysInProgress) {
    auto billing = Started();
    billing->BuyProduct("gems_small", std::nullopt, true);
    RunFrames(5);
    billing->BuyProduct("gems_large", std::nullopt, true);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].failed);
    EXPECT_EQ(outcomes[0].data.name, "gems_large");
    EXPECT_TRUE(billing->IsPurchaseInProgress());
    AnswerStore(true);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_FALSE(outcomes[1].failed);
    EXPECT_EQ(outcomes[1].data.name, "gems_small");
    EXPECT_FALSE(billing->IsPurchaseInProgress());
}

TEST_F(BillingServiceTest, AStoreThatCancelsOrFailsReportsAFailureWithoutADialog) {
    struct Case {
        StoreFault fault;
        KorvelPurchaseStatus status;
    };
    for (const Case& c : {Case{StoreFault::Cancel, KorvelPurchaseStatus::Canceled},
                          Case{StoreFault::Error, KorvelPurchaseStatus::Failed}}) {
        SCOPED_TRACE(services::store::ToString(c.fault));
        outcomes.clear();
        auto billing = Started();
        LocalStore::SetFault(c.fault);
        billing->BuyProduct("gems_small", std::nullopt, true);
        ASSERT_TRUE(WaitForOutcomes(1));
        EXPECT_EQ(services::store::StoreDialog::Current(), nullptr);
        EXPECT_TRUE(outcomes[0].failed);
        EXPECT_EQ(outcomes[0].data.status, c.status);
        EXPECT_FALSE(billing->IsPurchaseInProgress());
        LocalStore::SetFault(StoreFault::None);
    }
}

TEST_F(BillingServiceTest, RemovingAdsSetsPremiumBeforeTheReportAndARestartRestoresIt) {
    auto billing = Started();
    bool premiumWhenReported = false;
    auto watching = billing->OnPurchaseComplete().Add(
        [&](const PurchaseData&, bool) { premiumWhenReported = framework::KorvelFrameworkData::IsPremium(); });
    billing->BuyProduct("remove-ads", std::nullopt, true);
    AnswerStore(true);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_TRUE(premiumWhenReported);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_TRUE(billing->DidPurchasedItem("remove-ads"));
    EXPECT_EQ(StoreHolds(), 1u); // kept, acknowledged

    // A new start on this device: the kept product is owned again and a restore reports it.
    billing->Dispose();
    outcomes.clear();
    auto again = Started();
    EXPECT_TRUE(outcomes.empty()); // acknowledged: nothing to replay
    EXPECT_TRUE(again->DidPurchasedItem("remove-ads"));
    std::optional<bool> restored;
    again->RestorePurchases([&](bool ok) { restored = ok; });
    ASSERT_TRUE(RunUntil([&] { return restored.has_value(); }));
    EXPECT_TRUE(*restored);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Restored);
    EXPECT_EQ(outcomes[0].data.name, "remove-ads");
    EXPECT_DOUBLE_EQ(outcomes[0].data.price, 2.99);
    EXPECT_FALSE(again->IsPurchaseInProgress());
}

// A purchase paid while the game was down (or killed before the backend heard of it) is delivered at
// the next start, once, to those listening by the end of the start-up.
TEST_F(BillingServiceTest, APurchaseMadeWhileTheGameWasDownIsReplayedOnceAtStart) {
    ASSERT_TRUE(LocalStore::RecordPurchase(StoreFolder(), CatalogFile(), "com.drommel.pellum.gems_medium",
                                           *session->GetAccountId(), false));
    auto billing = Started();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isFromInit);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_EQ(outcomes[0].data.name, "gems_medium");
    EXPECT_EQ(StoreHolds(), 0u);
    int late = 0;
    auto counting = billing->OnPurchaseComplete().Add([&](const PurchaseData&, bool) { ++late; });
    RunFrames(30);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(PurchaseDeliveryJournal::Load().empty());

    billing->Dispose();
    outcomes.clear();
    Started();
    EXPECT_TRUE(outcomes.empty()); // delivered once only
}

// Killed after the store was told the purchase is finished and before it was reported: the journal
// keeps it, and the next start consumes it and reports it.
TEST_F(BillingServiceTest, APurchaseCutOffBeforeItsReportIsReportedAtTheNextStart) {
    auto billing = Started();
    billing->BuyProduct("gems_large", std::nullopt, true);
    AnswerStore(true);
    // The run ends right when the purchase was validated and noted: before its report.
    ASSERT_TRUE(RunUntil([&] { return !PurchaseDeliveryJournal::Load().empty(); }));
    billing->Dispose();
    RunFrames(5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(StoreHolds(), 0u); // the store heard it is finished: it will not hand it out again
    ASSERT_EQ(PurchaseDeliveryJournal::Load().size(), 1u);
    EXPECT_EQ(BackendPurchases().at(0)["state"], "AVAILABLE");

    auto next = Started();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].isFromInit);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_EQ(outcomes[0].data.name, "gems_large");
    EXPECT_TRUE(PurchaseDeliveryJournal::Load().empty());
    ASSERT_TRUE(RunUntil([&] { return BackendPurchases().at(0)["state"] == "CONSUMED"; }));
}

// The backend is out of reach when the store has the money: the purchase fails as waiting, is
// validated in the background once the network is back, and reported then.
TEST_F(BillingServiceTest, APaidPurchaseTheBackendCouldNotCheckIsReportedWhenItCan) {
    auto billing = Started();
    billing->BuyProduct("gems_small", std::nullopt, true);
    ASSERT_TRUE(RunUntil([] { return services::store::StoreDialog::Current() != nullptr; }, 600));
    SetNetwork(false);
    services::store::StoreDialog::Current()->Buy();
    ASSERT_TRUE(WaitForOutcomes(1, 60 * 60));
    EXPECT_TRUE(outcomes[0].failed);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Waiting);
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    SetNetwork(true);
    ASSERT_TRUE(WaitForOutcomes(2, 60 * 120));
    EXPECT_FALSE(outcomes[1].failed);
    EXPECT_TRUE(outcomes[1].isFromInit);
    EXPECT_EQ(outcomes[1].data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_EQ(outcomes[1].data.name, "gems_small");
}

// A pending payment that goes through while the game runs is reported at once, not left for a replay
// that would only come at the next start.
TEST_F(BillingServiceTest, APendingPaymentThatGoesThroughIsReportedAtOnce) {
    auto billing = Started();
    LocalStore::SetFault(StoreFault::Pending);
    billing->BuyProduct("starterPack", std::nullopt, true);
    AnswerStore(true);
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_TRUE(outcomes[0].failed);
    EXPECT_EQ(outcomes[0].data.status, KorvelPurchaseStatus::Pending);
    EXPECT_EQ(LocalStore::SettlePending(), 1);
    ASSERT_TRUE(WaitForOutcomes(2));
    EXPECT_TRUE(outcomes[1].isFromInit);
    EXPECT_EQ(outcomes[1].data.status, KorvelPurchaseStatus::Succeeded);
    EXPECT_EQ(outcomes[1].data.name, "starterPack");
    RunFrames(5);
    EXPECT_EQ(StoreHolds(), 0u);
}

TEST_F(BillingServiceTest, BuyingIsIgnoredUntilReadyAndAnOfflineStartWaitsForTheConnection) {
    auto billing = NewBilling();
    Listen(*billing);
    billing->BuyProduct("gems_small", std::nullopt, true);
    int restored = 0;
    billing->RestorePurchases([&](bool) { ++restored; });
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(billing->GetProduct("gems_small"), nullptr);

    SetNetwork(false);
    core::LogCapture capture;
    Start(*billing);
    EXPECT_FALSE(billing->IsReady());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "[Korvel/SondelBillingService]: Skipping billing initialization - offline mode not "
                                 "supported"));
    SetNetwork(true);
    framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
    framework::BaseService::NotifySessionRestored();
    ASSERT_TRUE(RunUntil([&] { return billing->IsReady(); }, 60 * 40));
    EXPECT_TRUE(capture.Contains("Connection restored - reinitializing billing service"));
}

TEST_F(BillingServiceTest, TheInstallerBindsOneServiceAndItsStepNameIsTheBareClassName) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(
        std::shared_ptr<framework::IDebugAdapter>(std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL)));
    container->Bind<framework::ISessionProvider>().FromInstance(std::shared_ptr<framework::ISessionProvider>(sessions));
    framework::billing::BillingInstaller::Install(*container);
    auto self = container->Resolve<BillingService>();
    EXPECT_EQ(container->Resolve<framework::billing::IBillingProvider>().get(),
              static_cast<framework::billing::IBillingProvider*>(self.get()));
    auto addon = container->Resolve<framework::IKorvelFrameworkAddonInitializable>();
    const std::string name = core::TypeName(typeid(*addon));
    EXPECT_EQ(name.substr(name.rfind(':') + 1), BillingService::TypeName);
}
