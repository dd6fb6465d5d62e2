#pragma once
// The records a store tile presents: one billing product (IAPShowCaseData), a fixed offer of the store's
// content (DefaultShowCaseData) or the free gems of the remote settings (FreeGemShowCaseData). Tiles
// read names, items and properties through the base, so the store lists them all alike.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "billing/IBillingProduct.h"
#include "board/BoosterType.h"

namespace economy {
struct IAPShowCaseData;
}

namespace store {

class BaseShowCaseData {
public:
    static constexpr const char* DefaultKey = "default";

    virtual ~BaseShowCaseData() = default;
    virtual std::string GetName() const = 0;
    virtual framework::billing::ProductItems GetItems() const = 0;
    virtual framework::billing::ProductProperties GetProperties() const = 0;
    // The property "localizationKey", else the name; empty when both are.
    virtual std::string GetLocalizationKey() const;
    // The property "background", else "default".
    std::string GetBackgroundType() const;

protected:
    // The property's value; empty when absent.
    std::string Property(const std::string& key) const;
    std::string PropertyOrDefault(const std::string& key) const;
};

class DefaultShowCaseData : public BaseShowCaseData {
public:
    struct Item {
        std::string key;
        std::uint32_t value = 0;
    };
    struct Property {
        std::string key;
        std::string value;
    };
    std::string showCaseName;
    std::vector<Item> items;
    std::vector<Property> properties;

    std::string GetName() const override { return showCaseName; }
    framework::billing::ProductItems GetItems() const override;
    framework::billing::ProductProperties GetProperties() const override;
};

// Items and properties come from the game configuration's FreeGemSettings, read at each call.
class FreeGemShowCaseData : public BaseShowCaseData {
public:
    std::string showCaseName;

    std::string GetName() const override { return showCaseName; }
    framework::billing::ProductItems GetItems() const override;
    framework::billing::ProductProperties GetProperties() const override;
};

class IAPShowCaseData : public BaseShowCaseData {
public:
    enum class OfferType { None = 0, BestOffer = 1, MostPopular = 2 };
    struct BoosterData {
        board::BoosterType boosterType = board::BoosterType::Arrow;
        std::uint32_t amount = 0;
        bool operator==(const BoosterData&) const = default;
    };

    IAPShowCaseData() = default;
    explicit IAPShowCaseData(std::shared_ptr<framework::billing::IBillingProduct> product)
        : _dynamicProductDefinition(std::move(product)) {}

    // The product id of a record of the store's content.
    std::string korvelIAPProductDefinition;

    const std::string& KorvelProductDefinition() const { return korvelIAPProductDefinition; }
    void SetProductDefinition(std::shared_ptr<framework::billing::IBillingProduct> product) {
        _dynamicProductDefinition = std::move(product);
    }
    // The product set at run time, else the published gateway's billing product of the id (none while
    // billing is not ready).
    std::shared_ptr<framework::billing::IBillingProduct> ProductDefinition() const;

    std::string GetName() const override;
    framework::billing::ProductItems GetItems() const override;
    framework::billing::ProductProperties GetProperties() const override;
    std::uint32_t GetGemAmount() const;
    std::string GetTemplateType() const { return PropertyOrDefault("template"); }
    std::string GetHeaderType() const { return PropertyOrDefault("header"); }
    std::string GetIconType() const { return PropertyOrDefault("icon"); }
    // "BestOffer", "MostPopular" (exact case) or their numbers; anything else is None.
    OfferType GetOfferType() const;
    // The product's booster items, in booster order.
    std::vector<BoosterData> GetBoosters() const;

    // The record the purchase popup shows the product with.
    std::shared_ptr<economy::IAPShowCaseData> ToPurchaseRecord() const;

private:
    std::shared_ptr<framework::billing::IBillingProduct> _dynamicProductDefinition;
};

} // namespace store
