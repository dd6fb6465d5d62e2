#pragma once
// The web-shop adapter: start-up with the storefront rule, one purchase at a time through the shop's
// checkout, payment verification against the shop's status service, and return links.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "billing/IBillingProduct.h"
#include "billing/webshop/StashRecords.h"
#include "core/IDisposable.h"
#include "core/tasks/Task.h"

namespace framework::billing {

class IStashAdapter : public core::IDisposable {
public:
    using SuccessCallback = std::function<void(const StashPurchaseResult&)>;
    using FailureCallback = std::function<void(const StashPurchaseError&)>;
    using Properties = std::map<std::string, std::string>;

    virtual bool IsInitialized() const = 0;
    virtual bool IsPurchaseInProgress() const = 0;
    virtual bool DirectIapSupported() const = 0;
    virtual bool DirectIapAllowed() const = 0;
    virtual std::optional<std::string> DirectIapStorefrontCountryCode() const = 0;
    virtual core::Task<void> InitializeAsync() = 0;
    // Exactly one of the callbacks runs per purchase.
    virtual void Purchase(std::shared_ptr<IBillingProduct> product, std::optional<Properties> properties,
                          SuccessCallback onSuccess, FailureCallback onFailure) = 0;
    virtual core::Task<std::optional<StashPurchaseResult>> VerifyPurchaseAsync(std::optional<std::string> purchaseId) = 0;
    virtual bool HandleDeepLink(const std::string& url) = 0;
    virtual core::Task<void> RefreshAsync() = 0;
    virtual void OpenCheckout(const std::string& checkoutUrl, std::function<void()> onSuccess,
                              std::function<void()> onFailure, std::function<void()> onDismiss) = 0;
};

} // namespace framework::billing
