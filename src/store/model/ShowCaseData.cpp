/*
 * Brings three sources of store content to the same item and property maps, so the shared getters
 * work on each alike. The base class's text lookups call the virtual GetProperties, which copies a
 * fixed list, reads the current game configuration or asks the billing product. The maps are built
 * anew at each call, so a getter shows its source as it stands at that moment. A missing
 * configuration, gateway or product gives empty results, not an error.
 */
#include "store/model/ShowCaseData.h"

#include <charconv>

#include "billing/IBillingProvider.h"
#include "economy/store/IAPShowCaseData.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace store {

using framework::billing::ProductItems;
using framework::billing::ProductProperties;

std::string BaseShowCaseData::Property(const std::string& key) const {
    const auto properties = GetProperties();
    const auto it = properties.find(key);
    return it == properties.end() ? std::string() : it->second;
}

// An empty value counts as absent, so a product whose "icon" is "" gets "default" just like one
// with no "icon" at all.
std::string BaseShowCaseData::PropertyOrDefault(const std::string& key) const {
    std::string value = Property(key);
    return value.empty() ? std::string(DefaultKey) : value;
}

std::string BaseShowCaseData::GetLocalizationKey() const {
    std::string key = Property("localizationKey");
    return key.empty() ? GetName() : key;
}

std::string BaseShowCaseData::GetBackgroundType() const { return PropertyOrDefault("background"); }

ProductItems DefaultShowCaseData::GetItems() const {
    ProductItems out;
    for (const auto& item : items) out.emplace(item.key, item.value);
    return out;
}

ProductProperties DefaultShowCaseData::GetProperties() const {
    ProductProperties out;
    for (const auto& property : properties) out.emplace(property.key, property.value);
    return out;
}

namespace {
foundation::FreeGemSettings FreeGemSettingsNow() {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    return configs ? configs->Data()->FreeGemSettings() : foundation::FreeGemSettings{};
}
} // namespace

ProductItems FreeGemShowCaseData::GetItems() const {
    ProductItems out;
    // The loop binds to a member of the returned temporary, which keeps those settings alive until
    // the loop ends.
    for (const auto& item : FreeGemSettingsNow().items) out.emplace(item.key, item.value);
    return out;
}

ProductProperties FreeGemShowCaseData::GetProperties() const {
    ProductProperties out;
    for (const auto& property : FreeGemSettingsNow().properties) out.emplace(property.key, property.value);
    return out;
}

// The lookup by id is not stored, so a record asked before billing is ready starts to answer once
// it is.
std::shared_ptr<framework::billing::IBillingProduct> IAPShowCaseData::ProductDefinition() const {
    if (_dynamicProductDefinition) return _dynamicProductDefinition;
    auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto billing = gateway ? gateway->Services().Billing() : nullptr;
    return billing ? billing->GetProduct(korvelIAPProductDefinition) : nullptr;
}

std::string IAPShowCaseData::GetName() const {
    auto product = ProductDefinition();
    return product ? product->GetName() : std::string();
}

ProductItems IAPShowCaseData::GetItems() const {
    auto product = ProductDefinition();
    const auto* items = product ? product->GetItems() : nullptr;
    return items ? *items : ProductItems{};
}

ProductProperties IAPShowCaseData::GetProperties() const {
    auto product = ProductDefinition();
    const auto* properties = product ? product->GetProperties() : nullptr;
    return properties ? *properties : ProductProperties{};
}

std::uint32_t IAPShowCaseData::GetGemAmount() const {
    const auto items = GetItems();
    const auto it = items.find("gem");
    return it == items.end() ? 0 : it->second;
}

IAPShowCaseData::OfferType IAPShowCaseData::GetOfferType() const {
    const std::string value = Property("offerType");
    if (value == "None") return OfferType::None;
    if (value == "BestOffer") return OfferType::BestOffer;
    if (value == "MostPopular") return OfferType::MostPopular;
    int number = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be a number from 0 to 2: "2" gives MostPopular, while "2x" stops before
    // the end, "3" is out of range and "" fails to parse, so those three give None.
    if (error == std::errc() && end == value.data() + value.size() && number >= 0 && number <= 2)
        return static_cast<OfferType>(number);
    return OfferType::None;
}

std::vector<IAPShowCaseData::BoosterData> IAPShowCaseData::GetBoosters() const {
    // This table's order sets the order of the result: items skip 2 and arrow 1 give Arrow 1, then
    // Skip 2. An item with amount 0 still gets an entry.
    static constexpr std::pair<board::BoosterType, const char*> kNames[] = {
        {board::BoosterType::Arrow, "arrow"}, {board::BoosterType::Hammer, "hammer"},
        {board::BoosterType::Hint, "hint"},   {board::BoosterType::Skip, "skip"},
        {board::BoosterType::Target, "target"}};
    const auto items = GetItems();
    std::vector<BoosterData> out;
    for (const auto& [type, name] : kNames)
        if (auto it = items.find(name); it != items.end()) out.push_back({type, it->second});
    return out;
}

// The product is null when none is found; the icon type is then "default".
std::shared_ptr<economy::IAPShowCaseData> IAPShowCaseData::ToPurchaseRecord() const {
    auto record = std::make_shared<economy::IAPShowCaseData>();
    record->product = ProductDefinition();
    record->iconType = GetIconType();
    return record;
}

} // namespace store
