/*
 * Covers the plain data side of the web shop: price text, product definitions and their fallbacks,
 * settings defaults, and the JSON messages. No server or adapter is involved; each test builds a
 * value, reads it through the code under test and compares. Missing input mostly yields a default,
 * while values of a wrong kind in a message throw.
 */
#include <gtest/gtest.h>

#include "billing/webshop/StashMessages.h"
#include "billing/webshop/StashSettingsView.h"
#include "billing/webshop/StashStandaloneProduct.h"

using namespace framework::billing;

TEST(StashProductTest, ThePriceFormatKeepsAtMostTwoDecimals) {
    // Rounding comes before trailing zeros are dropped: 0.999 becomes 1.00 and then "1". Negative
    // values are formatted as they are; raising them to zero is left to the product.
    const std::pair<double, const char*> table[] = {{0.99, "0.99"}, {1.5, "1.5"}, {2, "2"},
                                                    {0.999, "1"},   {-1, "-1"},  {0, "0"}};
    for (const auto& [value, text] : table)
        EXPECT_EQ(FormatStashPrice(value), text) << value;
}

TEST(StashProductTest, IdsNamesAndPricesFallBackAsTheDefinitionAllows) {
    StashProductDefinition named;
    // With no product id, the display name serves as the id too. With neither, the id is an empty
    // string.
    named.displayName = "Gem Pile";
    StashStandaloneProduct byName(named);
    EXPECT_EQ(byName.GetId(), "Gem Pile");
    EXPECT_EQ(byName.GetName(), "Gem Pile");
    EXPECT_EQ(StashStandaloneProduct(StashProductDefinition{}).GetId(), "");

    StashProductDefinition negative;
    negative.productId = "p";
    // The product raises a negative price to 0, which the formatter then writes as "0".
    negative.price = -1;
    // Metadata is laid over the product's own properties, ignoring letter case. "PRICE" therefore
    // overwrites the value under "price" but keeps the existing spelling of the key.
    negative.metadata = {{"PRICE", "7"}, {"tier", ""}, {"gem", "50"}};
    StashStandaloneProduct product(negative);
    EXPECT_FLOAT_EQ(product.GetPrice(), 0.0f);
    EXPECT_EQ(product.GetPriceString(), "0");
    const auto& properties = *product.GetProperties();
    EXPECT_EQ(properties.at("price"), "7"); // replaced by the later key in other letter case
    EXPECT_FALSE(properties.contains("PRICE"));
    EXPECT_FALSE(properties.contains("tier")); // empty values are skipped
    EXPECT_EQ(properties.at("gem"), "50");
    EXPECT_EQ(product.GetItems(), nullptr);

    // A localized price text is returned untouched and wins over the numeric price.
    negative.localizedPriceString = "whatever 3";
    EXPECT_EQ(StashStandaloneProduct(negative).GetPriceString(), "whatever 3");
}

TEST(StashProductTest, ADefinitionReadsFromTheConfigurationWithItsDefaults) {
    // The product type is read from its number, and the fields left out take the definition's
    // defaults.
    auto d = StashProductDefinition::FromJson(core::Json{{"productId", "web_x"}, {"productType", 1}, {"removesAds", true}});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->productType, KorvelProductType::NonConsumable);
    EXPECT_FLOAT_EQ(d->price, 0.99f);
    EXPECT_EQ(d->currencyCode, "USD");
    EXPECT_TRUE(d->removesAds);
    // JSON that is not an object gives no definition rather than one filled with defaults.
    EXPECT_FALSE(StashProductDefinition::FromJson(core::Json("x")));
}

TEST(StashSettingsTest, EmptyFieldsReadAsTheirDefaultsAndStorefrontsAreExact) {
    framework::StashSettings s;
    // Cleared explicitly, so the defaults below come from the reading functions and not from the
    // struct's initial values.
    s.checkoutUrlEndpoint.clear();
    s.purchaseStatusEndpoint.clear();
    s.defaultRegionCode.clear();
    EXPECT_EQ(stash::CheckoutUrlEndpoint(s), framework::StashSettings::DefaultCheckoutUrl);
    EXPECT_EQ(stash::PurchaseStatusEndpoint(s), framework::StashSettings::DefaultPaymentStatusUrl);
    // Refreshing has no address of its own here and falls back to the payment status address.
    EXPECT_EQ(stash::RefreshEndpoint(s), framework::StashSettings::DefaultPaymentStatusUrl);
    EXPECT_EQ(stash::DefaultRegionCode(s), "USA");
    EXPECT_TRUE(stash::IsStorefrontAllowed(s, "GLOBAL"));
    s.allowedStorefronts = {"US"};
    EXPECT_FALSE(stash::IsStorefrontAllowed(s, "GLOBAL"));
    // Letter case counts for storefronts, unlike for metadata keys.
    s.allowedStorefronts = {"global"};
    EXPECT_FALSE(stash::IsStorefrontAllowed(s, "GLOBAL"));
    s.allowedStorefronts = {"GLOBAL"};
    EXPECT_TRUE(stash::IsStorefrontAllowed(s, "GLOBAL"));
}

TEST(StashMessagesTest, RequestsWriteEveryFieldAndAnswersReadLeniently) {
    StashCheckoutRequest request;
    request.Item = StashCheckoutItem{};
    request.Item->Id = "web_x";
    // The keys are deliberately out of alphabetical order: the written text must keep the order of
    // insertion.
    request.Metadata = {{{"b", "1"}, {"a", "2"}}};
    const auto json = ToJson(request);
    // Unset parts are written as null instead of being left out.
    EXPECT_TRUE(json["user"].is_null());
    EXPECT_TRUE(json["item"]["description"].is_null());
    EXPECT_EQ(json["item"]["quantity"], 1);
    EXPECT_EQ(core::WriteJson(json["metadata"]), R"({"b":"1","a":"2"})");

    // Field names match in any letter case, a number is accepted as text, and unknown fields are
    // ignored.
    const auto answer = ReadCheckoutResponse(core::Json{{"URL", "u"}, {"id", 12}, {"unknown", true}});
    EXPECT_EQ(answer.Url, "u");
    EXPECT_EQ(answer.Id, "12");
    EXPECT_FALSE(answer.SessionId);
    EXPECT_THROW(ReadCheckoutResponse(core::Json{{"url", core::Json::object()}}), StashReadError);
    EXPECT_THROW(ReadPaymentRecord(core::Json{{"timeMillis", "soon"}}), StashReadError);
    // A null time is refused just like unreadable text, rather than being read as zero.
    EXPECT_THROW(ReadPaymentRecord(core::Json{{"timeMillis", nullptr}}), StashReadError);
    EXPECT_EQ(ReadPaymentRecord(core::Json{{"items", core::Json::array({core::Json::object()})}}).Items->at(0).Quantity, 1);
}
