/*
 * Reads a shop product from remote configuration JSON and presents it to the game as a billing
 * product. FromJson lays the members it can read over the struct's defaults, and the constructor
 * then flattens that definition into the property map once. The getters read the same stored
 * definition, so GetPrice and the price property can differ: the getter turns a negative price
 * into zero.
 */
#include "billing/webshop/StashStandaloneProduct.h"

#include <cmath>

#include <fmt/format.h>

#include "core/text/AsciiCase.h"

namespace framework::billing {
namespace {

// A member of another kind counts as absent, so a number under a text key leaves the fallback. An
// empty string does replace it.
std::string TextOf(const core::Json& object, const char* key, std::string fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Adds when key and value are both non-empty; an equal key (any case) takes the later value.
void Put(ProductProperties& map, const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    const std::string folded = StashKey(key);
    for (auto& [existing, old] : map)
        if (StashKey(existing) == folded) {
            old = value;
            return;
        }
    map.emplace(key, value);
}

} // namespace

std::string StashKey(const std::string& key) {
    return core::AsciiLower(key);
}

std::string FormatStashPrice(double value) {
    // Infinity and NaN would otherwise print as words instead of a number.
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value * 100.0) / 100.0;
    std::string text = fmt::format("{:.2f}", rounded);
    // The two decimals guarantee a point, so the loop stops there at the latest and whole-number
    // zeros survive: 100.00 becomes "100." and then 100.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 rounds to negative zero, prints as -0.00 and is stripped to
    // -0.
    if (text == "-0") text = "0";
    return text;
}

std::optional<StashProductDefinition> StashProductDefinition::FromJson(const core::Json& value) {
    if (!value.is_object()) return std::nullopt;
    StashProductDefinition d;
    d.productId = TextOf(value, "productId", d.productId);
    d.displayName = TextOf(value, "displayName", d.displayName);
    if (auto t = value.find("productType"); t != value.end() && t->is_number_integer())
        d.productType = static_cast<KorvelProductType>(t->get<int>());
    d.localizedPriceString = TextOf(value, "localizedPriceString", d.localizedPriceString);
    if (auto p = value.find("price"); p != value.end() && p->is_number()) d.price = p->get<float>();
    d.currencyCode = TextOf(value, "currencyCode", d.currencyCode);
    d.description = TextOf(value, "description", d.description);
    d.imageUrl = TextOf(value, "imageUrl", d.imageUrl);
    if (auto r = value.find("removesAds"); r != value.end() && r->is_boolean()) d.removesAds = r->get<bool>();
    if (auto m = value.find("metadata"); m != value.end() && m->is_array())
        for (const auto& entry : *m)
            if (entry.is_object()) d.metadata.push_back({TextOf(entry, "key", ""), TextOf(entry, "value", "")});
    return d;
}

StashStandaloneProduct::StashStandaloneProduct(StashProductDefinition definition)
    : definition_(std::move(definition)) {
    const auto& d = definition_;
    Put(properties_, "productId", d.productId);
    Put(properties_, "displayName", d.displayName);
    Put(properties_, "description", d.description);
    Put(properties_, "imageUrl", d.imageUrl);
    Put(properties_, "currencyCode", d.currencyCode);
    Put(properties_, "localizedPrice", d.localizedPriceString);
    // The raw price: a negative one keeps its sign here.
    Put(properties_, "price", FormatStashPrice(d.price));
    // Metadata goes in last, so an entry keyed "Price" replaces the value stored under "price".
    for (const auto& entry : d.metadata)
        Put(properties_, entry.key, entry.value);
}

std::string StashStandaloneProduct::GetId() const {
    return !definition_.productId.empty() ? definition_.productId : definition_.displayName;
}

// GetId never calls back here, so with both names empty the result is simply empty.
std::string StashStandaloneProduct::GetName() const {
    return !definition_.displayName.empty() ? definition_.displayName : GetId();
}

float StashStandaloneProduct::GetPrice() const {
    // NaN fails the comparison too and reads as zero.
    return definition_.price > 0 ? definition_.price : 0.0f;
}

std::string StashStandaloneProduct::GetPriceString() const {
    if (!definition_.localizedPriceString.empty()) return definition_.localizedPriceString;
    return FormatStashPrice(GetPrice());
}

} // namespace framework::billing
