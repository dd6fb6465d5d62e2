#pragma once
// The web shop's settings as the adapter reads them, with their fallbacks: an empty endpoint reads as
// the built-in default, an empty refresh endpoint as the status endpoint, an empty region or currency
// as "USA" and "USD".
#include <string>

#include "framework/config/StashSettings.h"

namespace framework::billing::stash {

std::string CheckoutUrlEndpoint(const StashSettings& s);
std::string PurchaseStatusEndpoint(const StashSettings& s);
std::string RefreshEndpoint(const StashSettings& s);
std::string DefaultRegionCode(const StashSettings& s);
std::string DefaultCurrencyCode(const StashSettings& s);
// Every code when the list is empty; otherwise an exact (case-sensitive) member.
bool IsStorefrontAllowed(const StashSettings& s, const std::string& code);

} // namespace framework::billing::stash
