#pragma once
// A product sold through the web shop, as the remote configuration defines it, and the store product
// the game sees over it.
#include <optional>
#include <string>
#include <vector>

#include "billing/IBillingProduct.h"
#include "core/json/Json.h"

namespace framework::billing {

struct StashMetadataEntry {
    std::string key;
    std::string value;
};

struct StashProductDefinition {
    std::string productId;
    std::string displayName;
    KorvelProductType productType = KorvelProductType::Consumable;
    std::string localizedPriceString;
    float price = 0.99f;
    std::string currencyCode = "USD";
    std::string description;
    std::string imageUrl;
    bool removesAds = false;
    std::vector<StashMetadataEntry> metadata;

    // The defaults above, then every member present; nothing for a value that is not an object.
    static std::optional<StashProductDefinition> FromJson(const core::Json& value);
};

// The web shop's price format: at most two decimals, no trailing zeros, a point, no grouping
// (0.99, 1.5, 2; 0.999 is 1).
std::string FormatStashPrice(double value);

// Lower-cased ASCII, for the web shop's keys that compare without regard to case.
std::string StashKey(const std::string& key);

class StashStandaloneProduct final : public IBillingProduct {
public:
    explicit StashStandaloneProduct(StashProductDefinition definition);

    Time StartTime() const override { return startTime_; }
    void SetStartTime(Time value) override { startTime_ = value; }
    Time EndTime() const override { return endTime_; }
    void SetEndTime(Time value) override { endTime_ = value; }
    KorvelProductType GetProductType() const override { return definition_.productType; }
    // productId, else displayName.
    std::string GetId() const override;
    // displayName, else the id.
    std::string GetName() const override;
    float GetPrice() const override;
    std::string GetPriceString() const override;
    float GetReferencePrice() const override { return GetPrice(); }
    std::string GetLocalizedProductPriceString() const override { return GetPriceString(); }
    const ProductItems* GetItems() const override { return nullptr; }
    const ProductProperties* GetProperties() const override { return &properties_; }
    bool IsRemovesAds() const override { return definition_.removesAds; }

    const StashProductDefinition& Definition() const { return definition_; }

private:
    StashProductDefinition definition_;
    // Keys unique without regard to case, each kept as first added.
    ProductProperties properties_;
    Time startTime_{};
    Time endTime_{};
};

} // namespace framework::billing
