#pragma once
// A product offered to the player, as the billing facade hands it out.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace framework::billing {

enum class KorvelProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

using ProductItems = std::map<std::string, std::uint32_t>;
using ProductProperties = std::map<std::string, std::string>;

class IBillingProduct {
public:
    using Time = std::chrono::system_clock::time_point;

    virtual ~IBillingProduct() = default;

    // The campaign that offers the product; the zero time (the epoch) when none.
    virtual Time StartTime() const = 0;
    virtual void SetStartTime(Time value) = 0;
    virtual Time EndTime() const = 0;
    virtual void SetEndTime(Time value) = 0;

    virtual KorvelProductType GetProductType() const = 0;
    virtual std::string GetId() const = 0;
    // The virtual product name: the key by which the facade finds products ("remove-ads").
    virtual std::string GetName() const = 0;
    // In currency units (4.99, not 4990000 micros).
    virtual float GetPrice() const = 0;
    virtual std::string GetPriceString() const = 0;
    // In US dollars.
    virtual float GetReferencePrice() const = 0;
    virtual std::string GetLocalizedProductPriceString() const = 0;
    // Either may be none (null).
    virtual const ProductItems* GetItems() const = 0;
    virtual const ProductProperties* GetProperties() const = 0;
    virtual bool IsRemovesAds() const = 0;
};

} // namespace framework::billing
