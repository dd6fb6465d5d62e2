// Store prices: dollars are written without ICU's formatter, and must read exactly as ICU writes them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "services/store/StorePrice.h"

namespace {

using services::store::FormatStorePrice;

// What ICU's currency formatter for the US writes.
std::string Icu(std::int64_t micros, const char* currency) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icu::UnicodeString(currency, -1, US_INV).getTerminatedBuffer(), status);
    const auto formatted = icu::number::NumberFormatter::withLocale(icu::Locale("en", "US"))
                               .unit(unit)
                               .formatDouble(static_cast<double>(micros) / 1e6, status);
    std::string out;
    formatted.toString(status).toUTF8String(out);
    EXPECT_TRUE(U_SUCCESS(status));
    return out;
}

TEST(StorePriceTest, DollarsReadAsIcuWritesThem) {
    struct Case {
        std::int64_t micros;
        const char* text;
    };
    // Half a cent rounds to the even cent; thousands are grouped.
    const std::vector<Case> cases = {
        {0, "$0.00"},
        {990000, "$0.99"},
        {4990000, "$4.99"},
        {1005000, "$1.00"},
        {1015000, "$1.02"},
        {1005001, "$1.01"},
        {4999, "$0.00"},
        {5000, "$0.00"},
        {15000, "$0.02"},
        {999995000, "$1,000.00"},
        {1234567890, "$1,234.57"},
        {100000000000, "$100,000.00"},
        {123456789012345678 / 100, "$1,234,567,890.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.micros);
        EXPECT_EQ(FormatStorePrice(c.micros, "USD"), c.text);
        EXPECT_EQ(Icu(c.micros, "USD"), c.text);
    }
    // Every half-cent boundary and its neighbours over a range of prices.
    for (std::int64_t cents = 0; cents < 300000; cents += 997)
        for (std::int64_t micros : {cents * 10000 + 4999, cents * 10000 + 5000, cents * 10000 + 5001}) {
            SCOPED_TRACE(micros);
            EXPECT_EQ(FormatStorePrice(micros, "USD"), Icu(micros, "USD"));
        }
}

TEST(StorePriceTest, OtherCurrenciesAndNegativeAmountsGoThroughIcu) {
    for (const auto& [micros, currency] : std::vector<std::pair<std::int64_t, const char*>>{
             {4990000, "EUR"}, {120000000, "JPY"}, {1990000, "GBP"}, {-990000, "USD"}}) {
        SCOPED_TRACE(currency);
        EXPECT_EQ(FormatStorePrice(micros, currency), Icu(micros, currency));
    }
    EXPECT_EQ(FormatStorePrice(4990000, "EUR"), "€4.99");
}

} // namespace
