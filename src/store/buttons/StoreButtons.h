#pragma once
// The store's purchase buttons. A gem or bundle purchase closes the store popup (a bundle purchase also
// drops its free-booster offer) and opens the purchase popup, which grants the product; a remove-ads
// purchase announces that ads are gone.
#include "store/buttons/BaseIAPPButton.h"

namespace store {

class GemButton : public BaseIAPPButton {
public:
    void Start() override;

protected:
    void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) override;
    // Closes the open store popup and shows the purchase popup of the product.
    core::Task<void> ShowPurchasePopup(std::shared_ptr<framework::billing::IBillingProduct> product);
    // What a bundle purchase does to the open store popup before it closes.
    virtual void BeforeStoreCloses() {}

private:
    core::Task<void> popupTask_;
};

class BundleButton : public GemButton {
protected:
    void BeforeStoreCloses() override;
};

class RemoveAdsButton : public BaseIAPPButton {
public:
    void Start() override;

protected:
    void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) override;
};

} // namespace store
