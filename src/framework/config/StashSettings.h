/*
 * Describes the web shop's endpoints, regional defaults, catalog and timeouts as a plain record,
 * and maps it to and from JSON. ReadJson and ToJson both walk the one member table, so a value is
 * read and written under the same key. The initializers in the struct are the defaults of a
 * freshly built record.
 */
#pragma once
// The web shop's settings as the remote framework configuration carries them ("stashSettings").
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonMembers.h"

namespace framework {

// The numbers are written out, so reordering the names does not change the value behind any of
// them.
enum class StashCheckoutPresentation : std::int32_t { StashPopup = 0, InGameBrowser = 1, SystemBrowser = 2 };

struct StashSettings {
    // The provider's test service; the address is a deployment setting and is meant to be overridden.
    static constexpr const char* DefaultCheckoutUrl =
        "https://stash-test.invalid/sdk/server/checkout_links/generate_quick_pay_url";
    static constexpr const char* DefaultPaymentStatusUrl = "https://stash-test.invalid/sdk/server/payment";

    std::string checkoutUrlEndpoint = DefaultCheckoutUrl;
    std::string purchaseStatusEndpoint = DefaultPaymentStatusUrl;
    std::string refreshEndpoint;
    std::string deepLinkScheme;
    StashCheckoutPresentation checkoutPresentation = StashCheckoutPresentation::StashPopup;
    std::string defaultRegionCode = "USA";
    std::string defaultCurrencyCode = "USD";
    // The product definitions as sent; the billing code reads them into its product records.
    std::vector<core::Json> stashCatalog;
    std::vector<std::string> allowedStorefronts;
    std::int32_t checkoutUrlTimeoutSeconds = 30;
    std::int32_t verificationTimeoutSeconds = 180;

    // Compares all fields, and a new field joins by itself. Both vectors compare element by
    // element, so the same storefronts in another order make two records unequal.
    bool operator==(const StashSettings&) const = default;
};

// A field added to the struct is neither read nor written until it has an entry here. The string
// is the key in the entry: changing it cuts off settings already stored under the old key, while
// renaming the C++ field alone does not.
inline constexpr auto kStashSettingsMembers =
    core::JsonMembers(core::Member("checkoutUrlEndpoint", &StashSettings::checkoutUrlEndpoint),
                      core::Member("purchaseStatusEndpoint", &StashSettings::purchaseStatusEndpoint),
                      core::Member("refreshEndpoint", &StashSettings::refreshEndpoint),
                      core::Member("deepLinkScheme", &StashSettings::deepLinkScheme),
                      core::Member("checkoutPresentation", &StashSettings::checkoutPresentation),
                      core::Member("defaultRegionCode", &StashSettings::defaultRegionCode),
                      core::Member("defaultCurrencyCode", &StashSettings::defaultCurrencyCode),
                      core::Member("stashCatalog", &StashSettings::stashCatalog),
                      core::Member("allowedStorefronts", &StashSettings::allowedStorefronts),
                      core::Member("checkoutUrlTimeoutSeconds", &StashSettings::checkoutUrlTimeoutSeconds),
                      core::Member("verificationTimeoutSeconds", &StashSettings::verificationTimeoutSeconds));

// Fills a record that the caller has already built, so the initializers have run before any key is
// read.
inline void ReadJson(const core::JsonReader& reader, StashSettings& value) {
    core::ReadMembers(reader, value, kStashSettingsMembers);
}

inline core::Json ToJson(const StashSettings& value) {
    return core::MembersToJson(value, kStashSettingsMembers);
}

} // namespace framework
