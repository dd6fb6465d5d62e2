/*
 * Runs the web shop adapter through whole purchases against a local shop server, with frames
 * driven by the scene loop. A purchase requests a checkout, shows it on a card or in the system
 * browser, and then asks the shop's payment address whether it was paid. The tests act as the
 * player by paying, closing the card, changing focus or sending a return link, and then wait for a
 * callback. The fixture counts outcomes, so a purchase reported twice is noticed. The last test
 * checks the transport's rules for the key and for addresses.
 */
#include <gtest/gtest.h>

#include "billing/webshop/StashAdapter.h"
#include "billing/webshop/StashStandaloneProduct.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/files/Paths.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Text.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/logging/KorvelLog.h"
#include "services/webshop/CheckoutCard.h"
#include "services/webshop/WebShopServer.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace framework::billing;
using services::webshop::CheckoutCard;
using services::webshop::WebShopServer;

namespace {

constexpr const char* kKey = "test-shop-key";

// Gives each test its own folder, a running shop and slots for the purchase result. Reachability,
// paths and the log level are process-wide settings, of which only the log level is restored
// afterwards.
struct StashAdapterTest : testsupport::SceneFixture {
    test::TempFolder folder;
    WebShopServer shop;
    framework::KorvelLogLevel saved = framework::KorvelLog::GetLogLevel();
    std::optional<StashPurchaseResult> succeeded;
    std::optional<StashPurchaseError> failed;
    // Counts both callbacks together; comparing it with 1 catches a second report that the
    // optionals alone would hide by overwriting.
    int outcomes = 0;

    StashAdapterTest() {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        engine::Paths::EnsureFolders();
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        services::webshop::WebShopOptions options;
        options.dataFolder = folder.path() / "shop";
        options.apiKey = kKey;
        // A positive return value is taken to mean that the shop is running; BaseUrl is used only
        // after this.
        EXPECT_GT(shop.Start(options), 0);
    }
    ~StashAdapterTest() override {
        shop.Stop();
        framework::KorvelLog::SetLogLevel(saved);
    }

    // Both endpoints point at the local shop, so this must be called while the shop is running.
    framework::StashSettings Settings() const {
        framework::StashSettings s;
        s.checkoutUrlEndpoint = shop.BaseUrl() + WebShopServer::CheckoutPath;
        s.purchaseStatusEndpoint = shop.BaseUrl() + WebShopServer::PaymentPath;
        return s;
    }
    // Initialization needs one frame to finish. Completed does not mean accepted: an adapter
    // refused for its storefront is returned too, and the caller checks IsInitialized.
    std::shared_ptr<StashAdapter> Adapter(framework::StashSettings settings, std::string key = kKey) {
        auto adapter = std::make_shared<StashAdapter>(settings, std::move(key),
                                                      std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL),
                                                      nullptr);
        auto init = adapter->InitializeAsync();
        RunFrames(1);
        EXPECT_TRUE(init.IsCompleted());
        return adapter;
    }
    static std::shared_ptr<IBillingProduct> Product() {
        StashProductDefinition d;
        d.productId = "web_gems_medium";
        d.displayName = "Web Pouch of Gems";
        d.price = 3.99f;
        d.description = "550 gems";
        return std::make_shared<StashStandaloneProduct>(d);
    }
    // The callbacks write to the fixture through this, so an adapter under test must not report
    // after the fixture is gone.
    void Buy(StashAdapter& adapter) {
        adapter.Purchase(
            Product(), std::nullopt,
            [this](const StashPurchaseResult& r) {
                succeeded = r;
                ++outcomes;
            },
            [this](const StashPurchaseError& e) {
                failed = e;
                ++outcomes;
            });
    }
    // Converts seconds to frames at 60 per second: the default of 20 gives at most 1200 frames.
    // Returns false if the predicate never held, which callers assert on.
    bool Until(const std::function<bool()>& predicate, double seconds = 20) {
        return loop.RunUntil(predicate, static_cast<std::int64_t>(seconds * 60));
    }
    // Returns the body of the earliest checkout request, or nothing if the shop received none.
    // Status requests are passed over by their path.
    std::optional<core::Json> CheckoutBody() {
        for (const auto& r : shop.Requests())
            if (r.path == WebShopServer::CheckoutPath) return core::ParseJson(r.body).value;
        return std::nullopt;
    }
};

} // namespace

TEST_F(StashAdapterTest, TheStorefrontRuleDecidesWhetherTheShopStarts) {
    auto open = Adapter(Settings());
    EXPECT_TRUE(open->IsInitialized());
    EXPECT_TRUE(open->DirectIapSupported() && open->DirectIapAllowed());
    EXPECT_EQ(open->DirectIapStorefrontCountryCode(), "GLOBAL");
    // Capturing starts after the first initialization, so the message found below comes from the
    // repeated one.
    core::LogCapture capture;
    open->InitializeAsync().Forget();
    EXPECT_TRUE(capture.Contains("Stash adapter already initialized."));

    auto settings = Settings();
    // The storefront here is "GLOBAL", which a list holding only "US" excludes. Supported stays
    // true while allowed turns false, because the two answer different questions.
    settings.allowedStorefronts = {"US"};
    auto closed = Adapter(settings);
    EXPECT_FALSE(closed->IsInitialized());
    EXPECT_TRUE(closed->DirectIapSupported());
    EXPECT_FALSE(closed->DirectIapAllowed());
    EXPECT_TRUE(capture.Contains("Stash is not allowed for storefront: GLOBAL"));
}

TEST_F(StashAdapterTest, PayingOnTheCheckoutCardVerifiesThePaymentWithTheShop) {
    auto adapter = Adapter(Settings());
    Buy(*adapter);
    // The purchase is marked in progress as soon as it is requested, before a card exists; that is
    // what blocks a second purchase meanwhile.
    EXPECT_TRUE(adapter->IsPurchaseInProgress());
    // The card appears only once the shop has answered the checkout request, so frames have to run
    // first.
    ASSERT_TRUE(Until([] { return CheckoutCard::Current() != nullptr; }));
    CheckoutCard::Current()->Pay();
    ASSERT_TRUE(Until([&] { return outcomes > 0; }));
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(outcomes, 1);
    // Two different ids come back: the shop's order id starts with "ORD-", and the checkout
    // session's with "cs_".
    EXPECT_TRUE(succeeded->PurchaseId->starts_with("ORD-"));
    // The product price started as the float 3.99f, which is not exactly 3.99. Equality as a
    // double holds only because the price passes through decimal form on the way.
    EXPECT_DOUBLE_EQ(succeeded->Price.ToDouble(), 3.99);
    EXPECT_EQ(succeeded->CurrencyCode, "USD");
    EXPECT_TRUE(succeeded->SessionId->starts_with("cs_"));
    EXPECT_EQ(succeeded->GrantedItems, (std::map<std::string, std::int32_t>{{"web_gems_medium", 1}}));
    EXPECT_FALSE(adapter->IsPurchaseInProgress());

    const auto body = CheckoutBody();
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["item"]["id"], "web_gems_medium");
    // Prices travel as text, so the body holds "3.99" and not the float's longer expansion.
    EXPECT_EQ((*body)["item"]["pricePerItem"], "3.99");
    EXPECT_EQ((*body)["item"]["description"], "550 gems");
    EXPECT_EQ((*body)["regionCode"], "GLOBAL");
    EXPECT_EQ((*body)["user"]["regionCode"], "GLOBAL");
    EXPECT_EQ((*body)["user"]["platform"], "ANDROID");
    // No session: the device's identifier, the same for every purchase of this adapter.
    EXPECT_EQ((*body)["user"]["id"], engine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ((*body)["user"]["displayName"], (*body)["user"]["id"]);
    EXPECT_EQ((*body)["transactionId"].get<std::string>().size(), 32u);
    EXPECT_EQ((*body)["currency"], "USD");
    EXPECT_EQ((*body)["metadata"]["productType"], "Consumable");
    EXPECT_EQ((*body)["metadata"]["referencePrice"], "3.99");
}

// A closed checkout that was never paid ends the purchase for its caller, who would wait otherwise.
TEST_F(StashAdapterTest, ClosingTheCardWithoutPayingReportsACancellation) {
    auto adapter = Adapter(Settings());
    Buy(*adapter);
    ASSERT_TRUE(Until([] { return CheckoutCard::Current() != nullptr; }));
    CheckoutCard::Current()->Close();
    // Thirty frames are half a second at the rate Until uses, so they end before the delayed
    // check.
    RunFrames(30);
    EXPECT_EQ(outcomes, 0); // the shop is asked a second later
    ASSERT_TRUE(Until([&] { return outcomes > 0; }));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->ErrorCode, StashErrorCode::UserCancelled);
    EXPECT_EQ(failed->ProductId, "Web Pouch of Gems");
    EXPECT_FALSE(adapter->IsPurchaseInProgress());
}

// In the browser the player pays after the browser opened: nothing is checked before they come back.
TEST_F(StashAdapterTest, ABrowserCheckoutIsCheckedWhenThePlayerComesBack) {
    auto settings = Settings();
    settings.checkoutPresentation = framework::StashCheckoutPresentation::SystemBrowser;
    auto adapter = Adapter(settings);
    // The list of opened addresses is shared by the process; without clearing it, one left by an
    // earlier test would satisfy the wait below at once.
    engine::Application::ClearOpenedUrls();
    Buy(*adapter);
    ASSERT_TRUE(Until([] { return !engine::Application::OpenedUrls().empty(); }));
    EXPECT_EQ(CheckoutCard::Current(), nullptr);
    // Five seconds without a focus change must bring neither an outcome nor the end of the
    // purchase.
    RunSeconds(5);
    EXPECT_EQ(outcomes, 0);
    EXPECT_TRUE(adapter->IsPurchaseInProgress());
    // The order matters: focus is lost, the payment happens in the shop, and focus returns. The
    // return is what triggers the check, so the payment has to be recorded before it.
    engine::Application::RaiseFocus(false);
    ASSERT_TRUE(adapter->CurrentPurchaseId());
    ASSERT_TRUE(shop.Pay(*adapter->CurrentPurchaseId()));
    engine::Application::RaiseFocus(true);
    ASSERT_TRUE(Until([&] { return outcomes > 0; }));
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(outcomes, 1);
}

TEST_F(StashAdapterTest, ABrowserCheckoutWithoutPaymentEndsAtTheVerificationTimeOut) {
    auto settings = Settings();
    settings.checkoutPresentation = framework::StashCheckoutPresentation::SystemBrowser;
    // No focus change is raised in this test, so the timer alone ends the purchase. The ten-second
    // wait below leaves room for these four seconds.
    settings.verificationTimeoutSeconds = 4;
    auto adapter = Adapter(settings);
    Buy(*adapter);
    ASSERT_TRUE(Until([&] { return outcomes > 0; }, 10));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->ErrorCode, StashErrorCode::Timeout);
    EXPECT_FALSE(adapter->IsPurchaseInProgress());
}

TEST_F(StashAdapterTest, ReturnLinksAndRefusals) {
    auto adapter = Adapter(Settings());
    Buy(*adapter);
    ASSERT_TRUE(Until([] { return CheckoutCard::Current() != nullptr; }));
    std::optional<StashPurchaseError> second;
    // A refusal is reported during the call itself, so no frames are run before it is checked. It
    // goes to its own callback and leaves the first purchase open.
    adapter->Purchase(Product(), std::nullopt, [](const StashPurchaseResult&) {},
                      [&](const StashPurchaseError& e) { second = e; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ErrorCode, StashErrorCode::PurchaseInProgress);
    // The return value tells whether the link belonged to the shop. A foreign link is left to
    // others and does not touch the purchase, while the failure link ends it immediately.
    EXPECT_FALSE(adapter->HandleDeepLink("pellum://elsewhere"));
    EXPECT_TRUE(adapter->HandleDeepLink("pellum://stash/purchaseFailure"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->ErrorCode, StashErrorCode::PaymentDeclined);
    // Still one outcome: neither the refused second purchase nor the foreign link was reported to
    // the first caller.
    EXPECT_EQ(outcomes, 1);

    adapter->Dispose();
    // Disposing again must have no effect.
    adapter->Dispose();
    std::optional<StashPurchaseError> afterDispose;
    // The product is null as well, yet the error names the disposal, so that check comes before
    // any look at the product.
    adapter->Purchase(nullptr, std::nullopt, [](const StashPurchaseResult&) {},
                      [&](const StashPurchaseError& e) { afterDispose = e; });
    ASSERT_TRUE(afterDispose);
    EXPECT_EQ(afterDispose->ErrorCode, StashErrorCode::NotInitialized);
    EXPECT_EQ(afterDispose->ErrorMessage, "Adapter has been disposed.");
}

// The shop's key goes to the shop only, over addresses it may use; the purchase id cannot reshape
// the status address.
TEST_F(StashAdapterTest, TheKeyStaysWithTheShopAndIdsStayOneSegment) {
    // A second server stands for a foreign address and records the headers it is sent.
    WebShopServer other;
    services::webshop::WebShopOptions options;
    options.dataFolder = folder.path() / "other";
    ASSERT_GT(other.Start(options), 0);
    core::LogCapture capture;
    StashTransport transport(kKey, shop.BaseUrl() + WebShopServer::CheckoutPath, nullptr);
    // Any path under the shop's base address gets the key, while the same checkout path on another
    // base does not: the address decides, not the path.
    EXPECT_TRUE(transport.RequiresApiKey(shop.BaseUrl() + "/anything"));
    EXPECT_FALSE(transport.RequiresApiKey(other.BaseUrl() + WebShopServer::CheckoutPath));
    // Whatever the answer for payment "x" is, the request only has to arrive, since the recorded
    // headers are what is examined.
    auto toOther = transport.GetJsonAsync(other.BaseUrl() + "/sdk/server/payment/x", 5);
    ASSERT_TRUE(Until([&] { return toOther.IsCompleted(); }));
    ASSERT_FALSE(other.Requests().empty());
    EXPECT_FALSE(other.Requests().front().headers.contains("x-stash-api-key"));
    auto toShop = transport.GetJsonAsync(shop.BaseUrl() + "/sdk/server/payment/x", 5);
    ASSERT_TRUE(Until([&] { return toShop.IsCompleted(); }));
    EXPECT_EQ(shop.Requests().back().headers.at("x-stash-api-key"), kKey);
    // Covers everything logged since the capture began, including both requests above.
    EXPECT_FALSE(capture.Contains(kKey));

    // This transport is given a log callback, unlike the one above, so that its refusals reach the
    // capture.
    StashTransport logged(kKey, "https://shop.example/x", [](StashTransport::Level, const std::string& m) {
        core::Log::Error(m);
    });
    // The host is the configured one, so it is the plain http scheme that gets the address
    // refused.
    EXPECT_FALSE(logged.TryPrepareUrl("http://shop.example/sdk", "checkout generation"));
    EXPECT_TRUE(capture.Contains("Stash checkout generation URL is invalid: 'http://shop.example/sdk'"));
    EXPECT_FALSE(logged.TryPrepareUrl("   ", "purchase verification"));
    // Surrounding spaces are trimmed before the check, and the trimmed address is what is
    // returned; text of spaces alone counts as no address.
    EXPECT_EQ(logged.TryPrepareUrl("  https://shop.example/sdk ", "checkout generation"), "https://shop.example/sdk");

    // A paid checkout's public page reads like a payment; an id that walked to it would pass for paid.
    auto adapter = Adapter(Settings());
    Buy(*adapter);
    ASSERT_TRUE(Until([] { return CheckoutCard::Current() != nullptr; }));
    // Waits for the card to finish loading, since its own page requests could otherwise raise the
    // count taken below.
    ASSERT_TRUE(Until([] { return CheckoutCard::Current()->itemText->text() != "Loading"; }));
    const std::string paid = adapter->CurrentPurchaseId().value_or("");
    // The checkout is really paid, so that reaching its public page would yield an answer that
    // looks like a valid payment.
    ASSERT_TRUE(shop.Pay(paid));
    const auto pageRequests = [&] {
        int n = 0;
        for (const auto& r : shop.Requests())
            n += r.path.starts_with("/checkout/") ? 1 : 0;
        return n;
    };
    const int before = pageRequests();
    // Joined unencoded, this id would climb out of the payment path to the checkout page and
    // append a query. An empty result and an unchanged page count show that it stayed a single
    // segment.
    auto verify = adapter->VerifyPurchaseAsync("../../../checkout/" + paid + "?view=json");
    ASSERT_TRUE(Until([&] { return verify.IsCompleted(); }));
    EXPECT_FALSE(verify.Result());
    EXPECT_EQ(pageRequests(), before);
    other.Stop();
}
