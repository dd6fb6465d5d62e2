/*
 * Runs purchases against a web shop server started for each test, from the catalog through the
 * checkout card and back to the purchase events. The fixture starts the shop, Configs points the
 * service at it, and Started builds the service, subscribes the recorders and waits for the shop
 * to become usable. A purchase then opens a CheckoutCard, on which the test pays or closes, and
 * the outcome lands in completed or failed. The checkout runs over frames, so the tests put
 * RunUntil between its steps.
 */
#include <gtest/gtest.h>

#include "billing/webshop/StashStandaloneProduct.h"
#include "core/events/Subscription.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "framework/data/KorvelFrameworkData.h"
#include "services/webshop/CheckoutCard.h"
#include "services/webshop/WebShopServer.h"
#include "support/BillingFixture.h"

using framework::billing::BillingService;
using framework::billing::KorvelPurchaseStatus;
using framework::billing::PurchaseData;
using services::webshop::CheckoutCard;
using services::webshop::WebShopServer;

namespace {

// The shop is started with this key and the service's settings carry it; one constant keeps the
// two equal.
constexpr const char* kKey = "test-shop-key";

struct BillingWebShopTest : testsupport::BillingFixture {
    WebShopServer shop;
    std::vector<PurchaseData> completed, failed;
    int refreshes = 0;
    // Holds the subscriptions whose handlers write to the members above; declared last, it is
    // destroyed before them.
    core::Subscriptions listening;

    BillingWebShopTest() {
        services::webshop::WebShopOptions options;
        options.dataFolder = folder.path() / "shop";
        options.apiKey = kKey;
        EXPECT_GT(shop.Start(options), 0);
    }
    ~BillingWebShopTest() override { shop.Stop(); }

    // The framework configuration with the web shop as direct-purchase provider.
    std::shared_ptr<framework::KorvelFrameworkConfigs> Configs(core::Json stash, int provider = 2) {
        // The endpoints are taken from the running shop, so Configs relies on the constructor
        // having started it.
        stash["checkoutUrlEndpoint"] = shop.BaseUrl() + WebShopServer::CheckoutPath;
        stash["purchaseStatusEndpoint"] = shop.BaseUrl() + WebShopServer::PaymentPath;
        auto data = core::FromJson<framework::KorvelFrameworkConfigData>(
            core::Json{{"directIapProvider", provider}, {"stashSettings", stash}}, "test");
        return std::make_shared<framework::KorvelFrameworkConfigs>(data);
    }
    static core::Json Catalog() {
        // Three entries that must give two products: WEB_GEMS repeats web_gems in another case and
        // is dropped, and the entry with an empty id goes by its display name, Web No Ads.
        return core::Json::array({{{"productId", "web_gems"}, {"displayName", "Web Gems"}, {"price", 3.99}},
                                  {{"productId", "WEB_GEMS"}, {"displayName", "Again"}},
                                  {{"productId", ""}, {"displayName", "Web No Ads"}, {"productType", 1},
                                   {"removesAds", true}, {"price", 2.49}}});
    }
    std::shared_ptr<BillingService> Started(std::shared_ptr<framework::KorvelFrameworkConfigs> configs) {
        auto settings = std::make_shared<framework::KorvelFrameworkSettings>();
        settings->stashApiKey = kKey;
        auto billing = std::make_shared<BillingService>(
            sessions, std::make_shared<framework::billing::BillingExceptionHandler>(), configs, settings,
            std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
        made.push_back(billing);
        // The recorders are attached before Start, so events raised during the start-up are caught
        // too.
        listening += billing->OnPurchaseComplete().Add([this](const PurchaseData& d, bool) { completed.push_back(d); });
        listening += billing->OnPurchaseFailure().Add([this](const PurchaseData& d) { failed.push_back(d); });
        listening += billing->OnCatalogRefresh().Add([this] { ++refreshes; });
        Start(*billing);
        // A wait that runs out is no error here: with no shop configured, or a storefront that is
        // not allowed, the condition stays false and the test checks just that.
        RunUntil([&] { return billing->HasStashBilling(); }, 60);
        return billing;
    }
    std::shared_ptr<framework::billing::IBillingProduct> StashProduct(BillingService& billing, const std::string& id) {
        for (const auto& p : billing.GetStashProducts())
            if (p->GetId() == id) return p;
        return nullptr;
    }
};

} // namespace

TEST_F(BillingWebShopTest, WithoutTheShopConfiguredNothingIsSoldThere) {
    // Provider 0 in place of the default 2 leaves the shop unused, although Configs still fills in
    // its endpoints.
    auto billing = Started(Configs(core::Json::object(), 0));
    EXPECT_FALSE(billing->HasStashBilling());
    EXPECT_FALSE(billing->DirectIapAllowed());
    EXPECT_TRUE(billing->GetStashProducts().empty());
    Await(billing->RefreshStash());
    EXPECT_EQ(refreshes, 1); // raised all the same
}

TEST_F(BillingWebShopTest, TheShopsCatalogKeepsOneProductPerIdWhateverItsCase) {
    auto billing = Started(Configs(core::Json{{"stashCatalog", Catalog()}}));
    ASSERT_TRUE(billing->HasStashBilling());
    const auto products = billing->GetStashProducts();
    ASSERT_EQ(products.size(), 2u);
    // Of the two entries with the same id the first is kept, so the name is Web Gems and not
    // Again.
    EXPECT_EQ(products[0]->GetName(), "Web Gems");
    EXPECT_EQ(products[1]->GetId(), "Web No Ads");
}

TEST_F(BillingWebShopTest, APurchaseForAStorefrontNotAllowedIsRefusedAtOnce) {
    auto billing = Started(Configs(core::Json{{"stashCatalog", Catalog()}, {"allowedStorefronts", {"US"}}}));
    EXPECT_FALSE(billing->HasStashBilling());
    framework::billing::StashProductDefinition d;
    d.productId = "web_gems";
    // The product is built by hand instead of being looked up, because this service has no usable
    // shop to list it.
    auto product = std::make_shared<framework::billing::StashStandaloneProduct>(d);
    billing->BuyProductWithStash(product, std::nullopt, true);
    // No frame is run after the call, so the refusal must be raised inside BuyProductWithStash.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].status, KorvelPurchaseStatus::Failed);
    EXPECT_EQ(failed[0].Product, product);
    EXPECT_DOUBLE_EQ(failed[0].price, 0);
    EXPECT_FALSE(billing->IsPurchaseInProgress());
}

TEST_F(BillingWebShopTest, APaymentOnTheShopIsReportedWithTheShopsPriceAndSession) {
    auto billing = Started(Configs(core::Json{{"stashCatalog", Catalog()}}));
    // Looked up by display name, since this entry's product id is empty.
    auto noAds = StashProduct(*billing, "Web No Ads");
    ASSERT_NE(noAds, nullptr);
    billing->BuyProductWithStash(noAds, std::nullopt, true);
    EXPECT_TRUE(billing->IsPurchaseInProgress());
    ASSERT_TRUE(RunUntil([] { return CheckoutCard::Current() != nullptr; }, 600));
    CheckoutCard::Current()->Pay();
    ASSERT_TRUE(RunUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed[0].status, KorvelPurchaseStatus::Succeeded);
    EXPECT_TRUE(completed[0].purchaseId.starts_with("ORD-"));
    EXPECT_TRUE(completed[0].storePurchaseId.starts_with("cs_"));
    EXPECT_DOUBLE_EQ(completed[0].price, 2.49);
    EXPECT_EQ(completed[0].currencyCode, "USD");
    // The product bought has removesAds set, and its purchase makes the player premium.
    EXPECT_TRUE(framework::KorvelFrameworkData::IsPremium());
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    ASSERT_TRUE(RunUntil([&] { return refreshes > 0; })); // the catalog refresh that follows
}

// The shop has the money: a failing credit must neither drop the purchase nor stop its report.
TEST_F(BillingWebShopTest, APaidPurchaseWhoseCreditFailsIsReportedAndItsCreditRetried) {
    auto billing = Started(Configs(core::Json{{"stashCatalog", Catalog()}}));
    auto gems = StashProduct(*billing, "web_gems");
    billing->BuyProductWithStash(gems, std::nullopt, true);
    ASSERT_TRUE(RunUntil([] { return CheckoutCard::Current() != nullptr; }, 600));
    // The fault begins only once the card is open, so the checkout itself works and it is the
    // credit after the payment that fails.
    server.SetFault(services::SondelBackendFault::Down, services::SondelBackendPart::Billing);
    core::LogCapture capture;
    CheckoutCard::Current()->Pay();
    ASSERT_TRUE(RunUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed[0].status, KorvelPurchaseStatus::Succeeded);
    EXPECT_TRUE(capture.Contains("is paid but its credit failed; retrying"));
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    // With billing up again a retry can succeed; the limit of 60 * 20 = 1200 leaves room for the
    // delay before it.
    server.SetFault(services::SondelBackendFault::None, services::SondelBackendPart::Billing);
    ASSERT_TRUE(RunUntil([&] { return capture.Contains("went through"); }, 60 * 20));
}

// The checkout page closed without a payment: billing hears of it and is free for the next purchase.
TEST_F(BillingWebShopTest, ACheckoutClosedWithoutPaymentEndsThePurchase) {
    auto billing = Started(Configs(core::Json{{"stashCatalog", Catalog()}}));
    billing->BuyProductWithStash(StashProduct(*billing, "web_gems"), std::nullopt, true);
    ASSERT_TRUE(RunUntil([] { return CheckoutCard::Current() != nullptr; }, 600));
    CheckoutCard::Current()->Close();
    ASSERT_TRUE(RunUntil([&] { return !failed.empty(); }, 600));
    EXPECT_EQ(failed[0].status, KorvelPurchaseStatus::Failed);
    EXPECT_FALSE(billing->IsPurchaseInProgress());
    // A closed checkout is reported once, as a failure, and must not appear as a completed
    // purchase as well.
    EXPECT_TRUE(completed.empty());
}
