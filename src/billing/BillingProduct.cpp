/*
 * Translates the SDK product's optional parts into plain values: a missing price reads as 0 or
 * empty text, missing items or properties as null.
 */
#include "billing/BillingProduct.h"

#include "framework/sondel/SondelErrors.h"

namespace framework::billing {

BillingProduct::BillingProduct(std::shared_ptr<Sondel::BillingTypes::Product> product) : product_(std::move(product)) {
    if (!product_) throw Sondel::ArgumentNullException("product");
}

KorvelProductType BillingProduct::GetProductType() const {
    // The cast relies on both enums using the same numbers; a change to either must keep them
    // matched.
    return static_cast<KorvelProductType>(static_cast<int>(product_->ProductType));
}

float BillingProduct::GetPrice() const {
    // Prices come in millionths: 1990000 gives 1.99. The division is done in double before
    // narrowing.
    return product_->Price ? static_cast<float>(static_cast<double>(product_->Price->PriceAmountMicros) / 1e6) : 0.0f;
}

std::string BillingProduct::GetPriceString() const {
    return product_->Price ? product_->Price->LocalizedPrice : std::string();
}

float BillingProduct::GetReferencePrice() const {
    return product_->UsdDefaultPrice
               ? static_cast<float>(static_cast<double>(product_->UsdDefaultPrice->PriceAmountMicros) / 1e6)
               : 0.0f;
}

const ProductItems* BillingProduct::GetItems() const {
    // Points into the SDK product, so it must not outlive it.
    return product_->Items ? &*product_->Items : nullptr;
}

const ProductProperties* BillingProduct::GetProperties() const {
    return product_->Properties ? &*product_->Properties : nullptr;
}

bool BillingProduct::IsRemovesAds() const {
    // The property counts by its presence alone, whatever its value.
    if (product_->Properties && product_->Properties->contains("RemovesAds")) return true;
    if (!product_->Items) return false;
    auto it = product_->Items->find("RemovesAds");
    return it != product_->Items->end() && it->second != 0;
}

} // namespace framework::billing
