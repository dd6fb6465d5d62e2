/*
 * Checks the pure functions behind payment verification: reading prices, building the status
 * address, judging status words and mapping the shop's answer to a purchase result.
 * MapVerificationResponse finds a payment record in differently nested JSON, rejects it if the
 * status does not mean paid, and fills gaps from the context. An empty optional means there is no
 * confirmed payment, while StashReadError means the answer could not be understood.
 */
#include <gtest/gtest.h>

#include "billing/webshop/StashStandaloneProduct.h"
#include "billing/webshop/StashVerification.h"

using namespace framework::billing;
using namespace framework::billing::stash;

namespace {

// The purchase and session ids differ, so a test can tell which of them filled a gap in the
// answer.
VerificationContext Context() {
    StashProductDefinition d;
    d.productId = "web_gems";
    d.price = 3.99f;
    VerificationContext c;
    c.currentPurchaseId = "cs_purchase";
    c.currentSessionId = "cs_session";
    c.product = std::make_shared<StashStandaloneProduct>(d);
    return c;
}

} // namespace

TEST(StashVerificationTest, PriceTextsWithoutAPointOfAHundredOrMoreAreMinorUnits) {
    // The threshold is 100: "99" stays 99, but "100" is read as cents and gives 1. A comma is only
    // a separator, so "1,999" is 1999 cents, or 19.99. Parentheses mean a negative amount, and
    // "1.5e1" contains a point, so it is not divided.
    const std::pair<const char*, double> table[] = {{"4.99", 4.99}, {"499", 4.99}, {"99", 99},   {"100", 1},
                                                    {"1,999", 19.99}, {"12", 12}, {" 7.5 ", 7.5}, {"(2.5)", -2.5},
                                                    {"1.5e1", 15}};
    for (const auto& [text, value] : table) {
        auto parsed = ParsePriceString(std::string(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_DOUBLE_EQ(parsed->ToDouble(), value) << text;
    }
    for (const char* bad : {"", "   ", "abc", "4.9.9", "$"})
        EXPECT_FALSE(ParsePriceString(std::string(bad))) << bad;
    EXPECT_FALSE(ParsePriceString(std::nullopt));
}

TEST(StashVerificationTest, TheStatusAddressTakesTheIdAsOneEncodedSegment) {
    EXPECT_EQ(BuildStatusUrl("https://shop/payment", "cs_1"), "https://shop/payment/cs_1");
    EXPECT_EQ(BuildStatusUrl("https://shop/payment/", "cs_1"), "https://shop/payment/cs_1");
    // The placeholder matches in any letter case and is replaced wherever it occurs; the id is
    // then not appended again.
    EXPECT_EQ(BuildStatusUrl("https://shop/p/{PurchaseId}/status?again={purchaseid}", "x"),
              "https://shop/p/x/status?again=x");
    // An id cannot walk the path, start a query or add a host.
    EXPECT_EQ(BuildStatusUrl("https://shop/payment", "../admin?all=1#"), "https://shop/payment/..%2Fadmin%3Fall%3D1%23");
    // Percent-encoding normally leaves dots alone, so an id made only of dots needs its own
    // handling to avoid reading as a parent-folder step.
    EXPECT_EQ(BuildStatusUrl("https://shop/payment", ".."), "https://shop/payment/%2E%2E");
    // If the address or the id is missing, the result is empty instead of a partial address.
    EXPECT_EQ(BuildStatusUrl("", "x"), "");
    EXPECT_EQ(BuildStatusUrl("https://shop/payment", ""), "");
}

TEST(StashVerificationTest, StatusWordsDecideWhetherAPaymentCounts) {
    for (const char* paid : {"COMPLETED", "Succeeded", "paid", "captured", "EXECUTED", "approved", "success"})
        EXPECT_TRUE(StatusMeansPaid(paid)) << paid;
    // Words of failure win over words of success: "complete_error" contains "complete" and still
    // does not count. An empty status is not paid either.
    for (const char* unpaid : {"pending", "failed", "payment_declined", "CANCELLED", "error", "", "complete_error"})
        EXPECT_FALSE(StatusMeansPaid(unpaid)) << unpaid;
}

TEST(StashVerificationTest, AnswersOfManyShapesGiveTheirPayment) {
    const auto c = Context();
    // The total "499" has no point and is read as 4.99. Session and product are missing from the
    // answer and come from the context.
    auto r = MapVerificationResponse(R"({"purchaseSucceeded":{"orderId":"O1","total":"499","currency":"EUR"}})", c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PurchaseId, "O1");
    EXPECT_DOUBLE_EQ(r->Price.ToDouble(), 4.99);
    EXPECT_EQ(r->CurrencyCode, "EUR");
    EXPECT_EQ(r->SessionId, "cs_session");
    EXPECT_EQ(r->ProductId, "web_gems");

    // The record is found two levels down, and underscore spellings of its fields are accepted
    // too.
    r = MapVerificationResponse(R"({"data":{"payment":{"order_id":"O2","amount_value":"2.50"}}})", c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PurchaseId, "O2");
    EXPECT_DOUBLE_EQ(r->Price.ToDouble(), 2.5);
    EXPECT_EQ(r->CurrencyCode, "USD");

    // Only an id: the root object is itself the record.
    r = MapVerificationResponse(R"({"id":"cs_9"})", c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PurchaseId, "cs_9");
    // The answer's own id also replaces the session id of the context, which was "cs_session".
    EXPECT_EQ(r->SessionId, "cs_9");
    EXPECT_DOUBLE_EQ(r->Price.ToDouble(), 3.99); // the product's own price

    // The status need not sit inside the record: in the third answer "state" stands beside a
    // record named purchaseSucceeded and still overrules it.
    for (const char* unpaid : {R"({"id":"cs_9","status":"pending"})", R"({"id":"cs_9","status":"failed"})",
                               R"({"purchaseSucceeded":{"orderId":"O"},"state":"payment_declined"})",
                               R"({"status":"failed"})"})
        EXPECT_FALSE(MapVerificationResponse(unpaid, c)) << unpaid;
    // Nearly the same answer with a paid status is accepted, which shows that the status caused
    // the refusal above.
    EXPECT_TRUE(MapVerificationResponse(R"({"purchaseSucceeded":{"orderId":"O"},"status":"COMPLETED"})", c));
}

TEST(StashVerificationTest, ItemsAndOddFieldsAreReadAsTheShopMeant) {
    const auto c = Context();
    // A quantity of 0 is raised to 1, and the line item without an id is dropped, leaving one
    // granted entry.
    auto r = MapVerificationResponse(
        R"({"event":{"lineItems":[{"sku":"gems","qty":0,"price":"1.25"},{"name":"no id"}],"orderId":null,"id":"E"}})", c);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GrantedItems, (std::map<std::string, std::int32_t>{{"gems", 1}}));
    EXPECT_FALSE(r->PurchaseId == "E"); // "orderId" is present (null): it decides, and gives no id
    EXPECT_EQ(r->PurchaseId, "cs_purchase");

    // Two records of one name at different depths: the answer cannot be read.
    EXPECT_THROW(MapVerificationResponse(R"({"a":{"payment":{"orderId":"1"}},"b":{"c":{"payment":{"orderId":"2"}}}})", c),
                 StashReadError);
    EXPECT_THROW(MapVerificationResponse("not json", c), StashReadError);
    // A status that is an object cannot be judged, so it throws instead of counting as unpaid.
    EXPECT_THROW(MapVerificationResponse(R"({"status":{"x":1}})", c), StashReadError);
    // An empty answer is not an error, unlike malformed text: it simply confirms nothing.
    EXPECT_FALSE(MapVerificationResponse("", c));
}
