#pragma once
// The store's price text of a product, as the store of the player's country (the US) shows it:
// "$4.99", "$1,299.00", "€4.99".
#include <cstdint>
#include <string>

namespace services::store {

// `micros` millionths of `currency`, rounded to the currency's minor unit (half to even). Dollars are
// written by hand, the same text ICU writes for them: ICU's currency formatter costs megabytes of
// library and locale data pages to set up, and the store sells only in dollars. Any other currency
// goes through ICU.
std::string FormatStorePrice(std::int64_t micros, const std::string& currency);

} // namespace services::store
