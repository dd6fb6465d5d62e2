/*
 * Takes BillingService through its start-up, use and disposal, and checks what callers see at each
 * stage. Start runs PreLoadInitAsync and then LoadInitAsync; until that has succeeded, buying and
 * restoring are ignored. An offline start leaves the service not ready, and the return of the
 * session starts it later. Dispose makes it not ready again, and the same two steps can then bring
 * it back.
 */
#include <gtest/gtest.h>

#include "billing/BillingInstaller.h"
#include "billing/BillingService.h"
#include "core/di/DiContainer.h"
#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "support/FrameworkServiceFixture.h"

using framework::BaseService;
using framework::billing::BillingService;
using framework::billing::KorvelPurchaseStatus;
using framework::billing::PurchaseData;

namespace {

struct BillingServiceTest : testsupport::FrameworkServiceFixture {
    BillingService billing{Adapter()};

    void Start() {
        Run(billing.PreLoadInitAsync());
        Run(billing.LoadInitAsync());
    }
};

} // namespace

TEST_F(BillingServiceTest, AnOnlineStartIsReadyWithAnEmptyCatalog) {
    core::LogCapture capture;
    Start();
    EXPECT_TRUE(billing.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/SondelBillingService]: Starting billing service initialization"));
    EXPECT_TRUE(capture.Contains(
        "[Korvel/SondelBillingService]: Billing service initialization completed successfully"));
    EXPECT_EQ(billing.GetProduct("remove-ads"), nullptr);
    EXPECT_TRUE(billing.GetProductsByProperty("type", "starterPack").empty());
    EXPECT_FALSE(billing.DidPurchasedItem("remove-ads"));
    EXPECT_FALSE(billing.GetLocalizedProductPriceString("remove-ads").has_value());
    EXPECT_FLOAT_EQ(billing.GetLocalizedProductPrice("remove-ads"), 0.0f);
    // Starts as "x" to show that a failed lookup still writes the output and clears it.
    std::string symbol = "x";
    EXPECT_FALSE(billing.TryGetLocalizedCurrencySymbol("remove-ads", symbol));
    EXPECT_EQ(symbol, "");
}

TEST_F(BillingServiceTest, BuyingIsIgnoredUntilReadyAndThenFailsAsAnUnknownProduct) {
    std::vector<PurchaseData> failures;
    billing.OnPurchaseFailure().Add([&](const PurchaseData& d) { failures.push_back(d); }).Forget();
    int restored = 0;
    billing.BuyProduct("remove-ads", std::nullopt, true);
    billing.RestorePurchases([&](bool) { ++restored; });
    // A purchase asked for too early raises no failure event either, so a caller gets no answer at
    // all.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(restored, 0); // not ready: never called

    Start();
    billing.BuyProduct("remove-ads", std::nullopt, true);
    // No frame is run after BuyProduct, so the failure must be raised inside the call. It carries
    // the name asked for but no product, price or currency.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].status, KorvelPurchaseStatus::Failed);
    EXPECT_EQ(failures[0].name, "remove-ads");
    EXPECT_EQ(failures[0].Product, nullptr);
    EXPECT_EQ(failures[0].price, 0.0);
    EXPECT_FALSE(failures[0].currencyCode.has_value());
    bool result = false;
    billing.RestorePurchases([&](bool ok) {
        result = ok;
        ++restored;
    });
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(result);
}

TEST_F(BillingServiceTest, AnOfflineStartSkipsBillingAndRestartsOnceTheSessionIsBack) {
    SetNetwork(false);
    core::LogCapture capture;
    Start();
    EXPECT_FALSE(billing.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/SondelBillingService]: Skipping LoadInit (offline & unsupported)"));
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning,
                         "[Korvel/SondelBillingService]: Skipping billing initialization - offline mode not "
                         "supported"));
    EXPECT_FALSE(capture.Contains("Starting billing service initialization"));

    ReturnConnection();
    // Runs one second past the session wait time-out, so the restart has had its full wait before
    // it is checked.
    RunSeconds(BaseService::SessionWaitTimeoutSeconds + 1);
    EXPECT_TRUE(capture.Contains("Connection restored - reinitializing billing service"));
    EXPECT_TRUE(billing.IsReady());

    // A later loss and return restarts a ready service, which only notes it.
    capture.Clear();
    LoseConnection();
    ReturnConnection();
    BaseService::NotifySessionRestored();
    RunFrames(1);
    EXPECT_TRUE(capture.Contains("Billing service is already initialized"));
}

TEST_F(BillingServiceTest, DisposeTwiceLeavesItNotReadyAndTheNextRunStartsAgain) {
    Start();
    core::LogCapture capture;
    billing.Dispose();
    billing.Dispose();
    // Each Dispose logs its line, so two calls give two, and the second finds a service that is
    // already down.
    EXPECT_EQ(capture.Count("[Korvel/SondelBillingService]: Disposing billing service"), 2u);
    EXPECT_FALSE(billing.IsReady());
    billing.BuyProduct("remove-ads", std::nullopt, true); // ignored again
    Start();
    EXPECT_TRUE(billing.IsReady());
    // The capture began after the first Start, so the one line counted belongs to the second. It
    // shows a real restart and not the path for a service that is already initialized.
    EXPECT_EQ(capture.Count("Starting billing service initialization"), 1u);
}

TEST_F(BillingServiceTest, TheInstallerBindsOneServiceAndItsStepNameIsTheBareClassName) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::billing::BillingInstaller::Install(*container);
    auto self = container->Resolve<BillingService>();
    // The pointers are compared as the interface type because a base part may lie at another
    // address than the whole object; equality means one shared service.
    EXPECT_EQ(container->Resolve<framework::billing::IBillingProvider>().get(),
              static_cast<framework::billing::IBillingProvider*>(self.get()));
    auto addon = container->Resolve<framework::IKorvelFrameworkAddonInitializable>();
    EXPECT_EQ(addon.get(), static_cast<framework::IKorvelFrameworkAddonInitializable*>(self.get()));
    // Applying typeid to the dereferenced interface gives the concrete class. The text after the
    // last colon is its bare name; without a colon, rfind gives npos, npos + 1 wraps to 0 and the
    // whole name is kept.
    const std::string name = core::TypeName(typeid(*addon));
    EXPECT_EQ(name.substr(name.rfind(':') + 1), BillingService::TypeName);
}
