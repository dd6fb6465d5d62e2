/*
 * Reads the web-shop settings with their fallbacks applied, so that an empty text setting means
 * "use the default" for callers.
 */
#include "billing/webshop/StashSettingsView.h"

#include <algorithm>

namespace framework::billing::stash {

std::string CheckoutUrlEndpoint(const StashSettings& s) {
    return s.checkoutUrlEndpoint.empty() ? StashSettings::DefaultCheckoutUrl : s.checkoutUrlEndpoint;
}

std::string PurchaseStatusEndpoint(const StashSettings& s) {
    return s.purchaseStatusEndpoint.empty() ? StashSettings::DefaultPaymentStatusUrl : s.purchaseStatusEndpoint;
}

// Falls back in two steps: without its own endpoint a refresh asks the payment-status one, which
// may itself be the default.
std::string RefreshEndpoint(const StashSettings& s) {
    return s.refreshEndpoint.empty() ? PurchaseStatusEndpoint(s) : s.refreshEndpoint;
}

std::string DefaultRegionCode(const StashSettings& s) {
    return s.defaultRegionCode.empty() ? "USA" : s.defaultRegionCode;
}

std::string DefaultCurrencyCode(const StashSettings& s) {
    return s.defaultCurrencyCode.empty() ? "USD" : s.defaultCurrencyCode;
}

// An empty list allows every storefront. Otherwise the code must match an entry exactly, including
// case.
bool IsStorefrontAllowed(const StashSettings& s, const std::string& code) {
    if (s.allowedStorefronts.empty()) return true;
    return std::find(s.allowedStorefronts.begin(), s.allowedStorefronts.end(), code) != s.allowedStorefronts.end();
}

} // namespace framework::billing::stash
