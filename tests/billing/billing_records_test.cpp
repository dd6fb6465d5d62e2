/*
 * Checks the records and helpers of billing without starting the service: products, the mapping
 * from SDK error codes to exceptions, subscription periods, retry delays, campaign windows and the
 * delivery journal. Where time matters the tests pass in the current moment, so results do not
 * depend on the clock. The journal test works on stored state, and therefore first points the
 * persistent data path at a temporary folder.
 */
#include <gtest/gtest.h>

#include "billing/BillingException.h"
#include "billing/BillingExceptionHandler.h"
#include "billing/BillingProduct.h"
#include "billing/KorvelSubscriptionInfo.h"
#include "billing/PurchaseDeliveryJournal.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/sondel/SondelErrors.h"
#include "support/TempFolder.h"

using namespace framework::billing;
using Sondel::BillingTypes;

namespace {

std::shared_ptr<BillingTypes::Product> Product(std::optional<std::map<std::string, std::string>> properties,
                                               std::optional<std::map<std::string, std::uint32_t>> items) {
    auto p = std::make_shared<BillingTypes::Product>();
    p->VirtualProductName = "remove-ads";
    p->Properties = std::move(properties);
    p->Items = std::move(items);
    return p;
}

// Takes each period as a start and an end in seconds; an empty list gives a subscription with no
// period at all.
BillingTypes::Subscription Subscription(BillingTypes::PurchaseState state, std::vector<std::pair<std::uint64_t, std::uint64_t>> periods) {
    BillingTypes::Subscription s;
    s.VirtualProductName = "vip";
    s.StoreProductName = "com.example.vip";
    s.State = state;
    for (auto [start, end] : periods)
        s.SubscriptionPeriods.push_back({start, end, {}, std::nullopt});
    return s;
}

} // namespace

TEST(BillingProductTest, RemovesAdsByPropertyWhateverItsValueOrByANonZeroItem) {
    struct Case {
        std::optional<std::map<std::string, std::string>> properties;
        std::optional<std::map<std::string, std::uint32_t>> items;
        bool removesAds;
    };
    // The property counts by being present, so even the text "false" removes ads, while the item
    // counts by its amount, so 0 does not. The property type with the value NoAds has no effect.
    const Case cases[] = {
        {std::map<std::string, std::string>{{"RemovesAds", "false"}}, std::nullopt, true},
        {std::nullopt, std::map<std::string, std::uint32_t>{{"RemovesAds", 1}}, true},
        {std::nullopt, std::map<std::string, std::uint32_t>{{"RemovesAds", 0}}, false},
        {std::map<std::string, std::string>{{"type", "NoAds"}}, std::map<std::string, std::uint32_t>{{"gem", 5}}, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BillingProduct(Product(c.properties, c.items)).IsRemovesAds(), c.removesAds);
}

TEST(BillingProductTest, PricesComeFromMicrosAndTheIdIsTheVirtualName) {
    auto p = Product(std::nullopt, std::nullopt);
    BillingProduct unpriced(p);
    EXPECT_FLOAT_EQ(unpriced.GetPrice(), 0.0f);
    EXPECT_EQ(unpriced.GetPriceString(), "");
    BillingTypes::CatalogPrice price;
    // Micros are millionths of the currency unit: 4990000 / 1000000 = 4.99. The reference price
    // comes from UsdDefaultPrice in the same way, 3990000 giving 3.99.
    price.PriceAmountMicros = 4990000;
    price.CurrencyCode = "USD";
    price.LocalizedPrice = "$4.99";
    p->Price = price;
    p->UsdDefaultPrice = BillingTypes::Price{"USD", 3990000};
    p->ProductType = BillingTypes::ProductType::Nonconsumable;
    // A second wrapper is built once the fields are set, so the checks hold whether prices are
    // read on construction or when asked for.
    BillingProduct product(p);
    EXPECT_FLOAT_EQ(product.GetPrice(), 4.99f);
    EXPECT_FLOAT_EQ(product.GetReferencePrice(), 3.99f);
    EXPECT_EQ(product.GetLocalizedProductPriceString(), "$4.99");
    EXPECT_EQ(product.GetId(), product.GetName());
    EXPECT_EQ(product.GetProductType(), KorvelProductType::NonConsumable);
    EXPECT_THROW(BillingProduct(nullptr), Sondel::ArgumentNullException);
}

TEST(BillingExceptionHandlerTest, EachSdkCodeHasItsExceptionAndOthersAreRefused) {
    BillingExceptionHandler handler;
    using E = BillingTypes::ErrorCode;
    // Create returns an exception pointer, so it is rethrown here to learn its dynamic type. The
    // BillingException handler stands last because handlers are tried in order and it would take
    // any type derived from it.
    auto kind = [&](E code) -> std::string {
        try {
            std::rethrow_exception(handler.Create(code, "x"));
        } catch (const BillingNetworkException& e) {
            return std::string("network:") + e.what();
        } catch (const BillingOperationFailedException&) {
            return "failed";
        } catch (const BillingInsufficientItemsException&) {
            return "insufficient";
        } catch (const BillingOperationInProgressException&) {
            return "busy";
        } catch (const BillingException&) {
            return "billing";
        }
    };
    EXPECT_EQ(kind(E::ErrorNetwork), "network:x");
    EXPECT_EQ(kind(E::ErrorOperationFailed), "failed");
    EXPECT_EQ(kind(E::ErrorInsufficientItems), "insufficient");
    EXPECT_EQ(kind(E::ErrorOperationInProgress), "busy");
    EXPECT_EQ(kind(E::ErrorNotInitialized), "billing");
    // For these codes Create itself throws, so there is no exception pointer to rethrow.
    for (E refused : {E::None, E::ErrorPurchaseLimitExceeded, E::ErrorPurchaseLimitAlreadySet})
        EXPECT_THROW(handler.Create(refused, "x"), std::out_of_range);
}

TEST(KorvelSubscriptionInfoTest, ActiveUntilTheEndOfItsLastPeriod) {
    using S = BillingTypes::PurchaseState;
    // The period runs from 1000 to 4600, so it lasts 3600 seconds, and at 2000 there are 4600 -
    // 2000 = 2600 left.
    KorvelSubscriptionInfo hour(Subscription(S::Available, {{1000, 4600}}), 2000);
    EXPECT_TRUE(hour.isSubscribed);
    EXPECT_FALSE(hour.isExpired);
    EXPECT_EQ(hour.subscriptionPeriod, std::chrono::hours(1));
    EXPECT_EQ(hour.remainedTime, std::chrono::seconds(2600));

    // One second past the end, the time left is held at 0 rather than going to -1.
    KorvelSubscriptionInfo ended(Subscription(S::Available, {{1000, 4600}}), 4601);
    EXPECT_FALSE(ended.isSubscribed);
    EXPECT_TRUE(ended.isExpired && ended.isCancelled);
    EXPECT_EQ(ended.remainedTime, std::chrono::seconds(0));

    // The Expired state wins even though 2000 lies inside the period.
    EXPECT_FALSE(KorvelSubscriptionInfo(Subscription(S::Expired, {{1000, 4600}}), 2000).isSubscribed);
    KorvelSubscriptionInfo none(Subscription(S::Available, {}), 2000);
    EXPECT_FALSE(none.isSubscribed);
    EXPECT_LT(none.purchaseDate.time_since_epoch().count(), 0); // the minimum date
}

TEST(BillingTransactionTest, RetryDelaysDoubleUpTo32Seconds) {
    Sondel::BillingTransaction t;
    std::vector<double> delays;
    for (int i = 0; i < 8; ++i)
        delays.push_back(t.NextRetryDelaySeconds());
    // Each call returns the current delay and moves on to the next, so asking has an effect. The
    // sixth call reaches the cap of 32 and later ones repeat it.
    EXPECT_EQ(delays, (std::vector<double>{1, 2, 4, 8, 16, 32, 32, 32}));
    t.ReceiptData["originalTransactionId"] = "A";
    // A store id equal to the original transaction's means a first purchase; a different one, B
    // against A, means a repurchase.
    t.StorePurchaseId = "A";
    EXPECT_FALSE(t.IsRepurchase());
    t.StorePurchaseId = "B";
    EXPECT_TRUE(t.IsRepurchase());
}

TEST(BillingCampaignTest, ActiveFromItsStartUntilBeforeItsEnd) {
    BillingTypes::Campaign c;
    // The window is one hour, 39,600,000 - 36,000,000 = 3,600,000 ms. Its start is inside and its
    // end outside, so of two campaigns back to back only one is active at the shared instant.
    c.StartTime = Sondel::FromUnixMilliseconds(36'000'000);
    c.EndTime = Sondel::FromUnixMilliseconds(39'600'000);
    EXPECT_TRUE(c.IsActive(Sondel::FromUnixMilliseconds(36'000'000)));
    EXPECT_FALSE(c.IsActive(Sondel::FromUnixMilliseconds(39'600'000)));
    EXPECT_FALSE(c.IsActive(Sondel::FromUnixMilliseconds(35'999'999)));
}

TEST(PurchaseDeliveryJournalTest, EntriesReadBackAndABadEntryCostsOnlyItself) {
    test::TempFolder folder;
    engine::Paths::SetPersistentDataPath(folder.path());
    PurchaseDeliveryJournal::Add({"p-1", "GPA.1", "gems_small", "USD", 0.99, true});
    PurchaseDeliveryJournal::Add({"p-2", "GPA.2", "remove-ads", "EUR", 2.49, false});
    PurchaseDeliveryJournal::Remove("p-1");
    auto kept = PurchaseDeliveryJournal::Find("p-2");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->storePurchaseId, "GPA.2");
    EXPECT_EQ(kept->name, "remove-ads");
    EXPECT_EQ(kept->currencyCode, "EUR");
    EXPECT_DOUBLE_EQ(kept->price, 2.49);
    EXPECT_FALSE(kept->consumeInstantly);
    EXPECT_FALSE(PurchaseDeliveryJournal::Find("p-1").has_value());

    // A hand-damaged journal: a member of the wrong kind keeps its default, an entry without its id
    // and a stray value are skipped, and the readable purchases are still there.
    engine::PlayerPrefs::SetString(
        PurchaseDeliveryJournal::Key,
        R"([{"purchaseId": "p-3", "name": "gems_small", "price": "0.99"}, {"name": "no id"}, 7,)"
        R"( {"purchaseId": "p-4", "consumeInstantly": false}])");
    core::LogCapture capture;
    const auto entries = PurchaseDeliveryJournal::Load();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].purchaseId, "p-3");
    EXPECT_EQ(entries[0].name, "gems_small");
    // The price was the text "0.99" and not a number, so it falls back to 0.0, and the log must
    // name the member.
    EXPECT_DOUBLE_EQ(entries[0].price, 0.0);
    // The entry p-3 has no consumeInstantly, so the default of true applies, while p-4 sets it to
    // false.
    EXPECT_TRUE(entries[0].consumeInstantly);
    EXPECT_EQ(entries[1].purchaseId, "p-4");
    EXPECT_FALSE(entries[1].consumeInstantly);
    EXPECT_TRUE(capture.Contains("price"));
}
