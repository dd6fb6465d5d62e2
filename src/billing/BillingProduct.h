#pragma once
// A store product as the game sees it, over the SDK's catalog product.
#include <memory>

#include "billing/IBillingProduct.h"
#include "billing/sdk/BillingTypes.h"

namespace framework::billing {

class BillingProduct final : public IBillingProduct {
public:
    // ArgumentNullException naming "product" without one.
    explicit BillingProduct(std::shared_ptr<Sondel::BillingTypes::Product> product);

    Time StartTime() const override { return startTime_; }
    void SetStartTime(Time value) override { startTime_ = value; }
    Time EndTime() const override { return endTime_; }
    void SetEndTime(Time value) override { endTime_ = value; }

    KorvelProductType GetProductType() const override;
    std::string GetId() const override { return product_->VirtualProductName; }
    std::string GetName() const override { return product_->VirtualProductName; }
    float GetPrice() const override;
    std::string GetPriceString() const override;
    float GetReferencePrice() const override;
    std::string GetLocalizedProductPriceString() const override { return GetPriceString(); }
    const ProductItems* GetItems() const override;
    const ProductProperties* GetProperties() const override;
    // The property "RemovesAds" (any value), else the item "RemovesAds" with an amount above 0.
    bool IsRemovesAds() const override;

    const std::shared_ptr<Sondel::BillingTypes::Product>& Product() const { return product_; }

private:
    std::shared_ptr<Sondel::BillingTypes::Product> product_;
    Time startTime_{};
    Time endTime_{};
};

} // namespace framework::billing
