/*
 * Turns a price in millionths of a currency unit into text for display. Dollar amounts from zero
 * up to the limit in FormatStorePrice are formatted with integers alone; negative or larger
 * amounts and other currencies go through ICU with US English rules.
 */
#include "services/store/StorePrice.h"

#include <fmt/format.h>
#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

namespace services::store {
namespace {

constexpr const char* kCountry = "US";

std::string FormatWithIcu(std::int64_t micros, const std::string& currency) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icu::UnicodeString::fromUTF8(currency).getTerminatedBuffer(), status);
    if (U_SUCCESS(status)) {
        const auto formatted = icu::number::NumberFormatter::withLocale(icu::Locale("en", kCountry))
                                   .unit(unit)
                                   .formatDouble(static_cast<double>(micros) / 1e6, status);
        std::string out;
        formatted.toString(status).toUTF8String(out);
        if (U_SUCCESS(status)) return out;
    }
    // If ICU reports an error, the price is still shown, as a plain number and the code: 990000
    // with EUR gives "0.99 EUR".
    return fmt::format("{:.2f} {}", static_cast<double>(micros) / 1e6, currency);
}

// "$1,234.57": cents rounded half to even, thousands grouped by commas.
std::string FormatDollars(std::int64_t micros) {
    std::int64_t cents = micros / 10000;
    const std::int64_t rest = micros % 10000;
    // 1234565000 micros are 123456 cents and a rest of 5000; 123456 is even and stays, giving
    // $1,234.56. 1234575000 has the odd 123457, which goes up to $1,234.58.
    if (rest > 5000 || (rest == 5000 && cents % 2 == 1)) ++cents;
    const std::string whole = std::to_string(cents / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return fmt::format("${}.{:02}", grouped, cents % 100);
}

} // namespace

std::string FormatStorePrice(std::int64_t micros, const std::string& currency) {
    // A double keeps every micro exactly below 2^53 micros, so ICU rounds the same decimal digits.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (currency == "USD" && micros >= 0 && micros < kExact) return FormatDollars(micros);
    return FormatWithIcu(micros, currency);
}

} // namespace services::store
