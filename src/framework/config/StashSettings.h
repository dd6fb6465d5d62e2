#pragma once
// The web shop's settings as the remote framework configuration carries them ("stashSettings").
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"

namespace framework {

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

    bool operator==(const StashSettings&) const = default;
};

inline void ReadJson(const core::JsonReader& reader, StashSettings& value) {
    reader.Read("checkoutUrlEndpoint", value.checkoutUrlEndpoint);
    reader.Read("purchaseStatusEndpoint", value.purchaseStatusEndpoint);
    reader.Read("refreshEndpoint", value.refreshEndpoint);
    reader.Read("deepLinkScheme", value.deepLinkScheme);
    reader.Read("checkoutPresentation", value.checkoutPresentation);
    reader.Read("defaultRegionCode", value.defaultRegionCode);
    reader.Read("defaultCurrencyCode", value.defaultCurrencyCode);
    reader.Read("stashCatalog", value.stashCatalog);
    reader.Read("allowedStorefronts", value.allowedStorefronts);
    reader.Read("checkoutUrlTimeoutSeconds", value.checkoutUrlTimeoutSeconds);
    reader.Read("verificationTimeoutSeconds", value.verificationTimeoutSeconds);
}

inline core::Json ToJson(const StashSettings& value) {
    core::Json out = core::Json::object();
    out["checkoutUrlEndpoint"] = value.checkoutUrlEndpoint;
    out["purchaseStatusEndpoint"] = value.purchaseStatusEndpoint;
    out["refreshEndpoint"] = value.refreshEndpoint;
    out["deepLinkScheme"] = value.deepLinkScheme;
    out["checkoutPresentation"] = static_cast<std::int32_t>(value.checkoutPresentation);
    out["defaultRegionCode"] = value.defaultRegionCode;
    out["defaultCurrencyCode"] = value.defaultCurrencyCode;
    out["stashCatalog"] = value.stashCatalog;
    out["allowedStorefronts"] = value.allowedStorefronts;
    out["checkoutUrlTimeoutSeconds"] = value.checkoutUrlTimeoutSeconds;
    out["verificationTimeoutSeconds"] = value.verificationTimeoutSeconds;
    return out;
}

} // namespace framework
