/*
 * Turns backend JSON for the wallet and the catalog into billing types. ReadWallet and
 * ReadCampaign walk the lists and call the readers for single elements, which rest on small
 * lenient helpers: a missing or wrongly typed text reads as empty and such a number as 0. An
 * unsupported store or a catalog product without a store name skips just that element. Missing
 * names in an owned item or a bad subscription period throw BillingParseError, which nothing here
 * catches, so the whole wallet read fails.
 */
#include "billing/sdk/BillingJson.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/sondel/native/Logger.h"

namespace Sondel::billingjson {
namespace {

using Types = BillingTypes;

// Negative numbers become 0 instead of wrapping to huge ones, and fractions are cut: -5 gives 0,
// 12.9 gives 12. The unsigned test must come first, because is_number_integer is also true for
// unsigned values, and one above INT64_MAX would turn negative and end as 0.
std::uint64_t Unsigned(const core::Json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer()) return static_cast<std::uint64_t>(std::max<std::int64_t>(0, it->get<std::int64_t>()));
    if (it->is_number_float()) return static_cast<std::uint64_t>(std::max(0.0, it->get<double>()));
    return 0;
}

// Caps instead of wrapping: 5000000000 gives 4294967295, where a bare cast would give 705032704.
std::uint32_t Count(const core::Json& object, const char* key) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(Unsigned(object, key), UINT32_MAX));
}

std::optional<Types::Provider> ParseStore(const std::string& store, const core::Json& properties) {
    using P = Types::Provider;
    if (store == "GOOGLEPLAY") return P::GooglePlay;
    if (store == "AMAZON") return P::Amazon;
    if (store == "SIMULATOR") return P::Simulator;
    if (store == "STEAM") return P::Steam;
    if (store == "FASTSPRING") return P::FastSpring;
    if (store == "MICROSOFT") return P::MicrosoftStore;
    if (store == "STASH") return P::Stash;
    // One store name covers two providers, told apart by the receipt type; without one it is
    // Itunes.
    if (store == "ITUNES") return Text(properties, "receipt_type") == "STOREKIT_2" ? P::AppStore : P::Itunes;
    return std::nullopt;
}

// Entries whose value is not text are dropped: a = "x" with b = 3 gives only a.
std::map<std::string, std::string> TextMap(const core::Json& value) {
    std::map<std::string, std::string> out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

// Only presence and type are checked, so an empty name passes.
void RequireNames(const core::Json& object) {
    for (const char* key : {"productName", "productId", "storeProductName"})
        if (!object.is_object() || !object.contains(key) || !object[key].is_string())
            throw BillingParseError("Malformed payload");
}

template <typename T> void ReadOwned(const core::Json& object, T& owned) {
    RequireNames(object);
    owned.VirtualProductName = Text(object, "productName");
    owned.VirtualProductId = Text(object, "productId");
    owned.StoreProductName = Text(object, "storeProductName");
    owned.State = ParsePurchaseState(Text(object, "state"));
}

// Milliseconds to whole seconds, rounded down: 1999 gives 1, and a missing field gives 0.
std::uint64_t Seconds(const core::Json& object, const char* key) {
    return Unsigned(object, key) / 1000;
}

} // namespace

std::string Text(const core::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a value that is not an object counts as no price. An empty object gives a price of 0 with
// no currency.
std::optional<BillingTypes::Price> ReadPrice(const core::Json& value) {
    if (!value.is_object()) return std::nullopt;
    BillingTypes::Price price;
    price.PriceAmountMicros = Unsigned(value, "value");
    price.CurrencyCode = Text(value, "currency");
    return price;
}

std::optional<BillingTypes::PurchaseDetails> ReadPurchaseDetails(const core::Json& object) {
    BillingTypes::PurchaseDetails details;
    details.PurchaseId = Text(object, "id");
    // value() throws on anything but an object, hence the test.
    const core::Json properties = object.is_object() ? object.value("properties", core::Json()) : core::Json();
    const std::string store = Text(object, "store");
    auto provider = ParseStore(store, properties);
    // A non-object has an empty store text and leaves here, so the lines below can call value() on
    // the object without testing it again.
    if (!provider) {
        Native::Logger::LogWarning("PurchaseDetails",
                                   fmt::format("Skipped parsing of product \"{}\" because of unsupported store {}.",
                                               details.PurchaseId, store));
        return std::nullopt;
    }
    details.Store = *provider;
    details.VirtualProductId = Text(object, "productId");
    details.StoreProductId = Text(object, "storeProductId");
    details.StoreId = Text(object, "storeId");
    details.ReceiptId = Text(object, "receiptId");
    details.Created = Seconds(object, "created");
    details.Purchased = Seconds(object, "purchased");
    if (auto price = ReadPrice(object.value("price", core::Json()))) details.Price = *price;
    if (object.contains("usdPrice")) details.UsdPrice = ReadPrice(object["usdPrice"]);
    if (properties.is_object()) details.Meta = BillingTypes::PurchaseMeta{TextMap(properties), false};
    return details;
}

std::optional<BillingTypes::Consumable> ReadConsumable(const core::Json& object) {
    BillingTypes::Consumable consumable;
    // Names are checked before the store, so a malformed consumable throws even when its store
    // would have had it skipped.
    ReadOwned(object, consumable);
    auto details = ReadPurchaseDetails(object);
    if (!details) return std::nullopt;
    consumable.PurchaseDetails = std::move(details);
    for (const auto& item : object.value("items", core::Json::array())) {
        if (!item.is_object()) continue;
        consumable.Items.push_back({Text(item, "name"), Count(item, "amount"), Count(item, "used")});
    }
    return consumable;
}

std::optional<BillingTypes::NonConsumable> ReadNonConsumable(const core::Json& object) {
    BillingTypes::NonConsumable owned;
    ReadOwned(object, owned);
    auto details = ReadPurchaseDetails(object);
    if (!details) return std::nullopt;
    owned.PurchaseDetails = std::move(details);
    return owned;
}

// No purchase details are read, so the store is not checked and there is no skipped case to
// return.
BillingTypes::Subscription ReadSubscription(const core::Json& object) {
    BillingTypes::Subscription subscription;
    ReadOwned(object, subscription);
    for (const auto& element : object.value("periods", core::Json::array())) {
        if (!element.is_object() || !element.contains("period") || !element["period"].is_object())
            throw BillingParseError("Malformed period data");
        BillingTypes::Subscription::Period period;
        period.Start = Seconds(element["period"], "start");
        period.End = Seconds(element["period"], "end");
        // The prices sit beside "period" in the element, not inside it.
        if (auto price = ReadPrice(element.value("price", core::Json()))) period.Price = *price;
        if (element.contains("usdPrice")) period.UsdPrice = ReadPrice(element["usdPrice"]);
        subscription.SubscriptionPeriods.push_back(std::move(period));
    }
    // Starts 30, 10, 20 become 10, 20, 30; the sort is stable, so periods with equal starts keep
    // their payload order.
    std::stable_sort(subscription.SubscriptionPeriods.begin(), subscription.SubscriptionPeriods.end(),
                     [](const auto& a, const auto& b) { return a.Start < b.Start; });
    return subscription;
}

WalletContents ReadWallet(const core::Json& payload) {
    WalletContents wallet;
    // Gives null for a missing, mistyped or empty list, and the matching wallet field then stays
    // unset. A list whose elements are all skipped still sets its field, to an empty vector.
    auto list = [&](const char* key) -> const core::Json* {
        if (!payload.is_object()) return nullptr;
        auto it = payload.find(key);
        return it != payload.end() && it->is_array() && !it->empty() ? &*it : nullptr;
    };
    if (const auto* consumables = list("consumables")) {
        Native::Logger::Log("WalletService", fmt::format("Wallet contains {} consumables", consumables->size()));
        std::vector<BillingTypes::Consumable> available;
        std::vector<BillingTypes::Consumable> used;
        for (const auto& element : *consumables) {
            if (!element.is_object()) continue;
            auto consumable = ReadConsumable(element);
            if (!consumable) continue;
            // A consumable in any other state lands in neither list. The count logged above is of
            // raw elements, so it can exceed the two lists together.
            if (consumable->State == BillingTypes::PurchaseState::Available) available.push_back(std::move(*consumable));
            else if (consumable->State == BillingTypes::PurchaseState::Consumed) used.push_back(std::move(*consumable));
        }
        wallet.Consumables = std::move(available);
        wallet.UsedConsumables = std::move(used);
    }
    if (const auto* nonconsumables = list("nonconsumables")) {
        Native::Logger::Log("WalletService",
                            fmt::format("Wallet contains {} non-consumables", nonconsumables->size()));
        // Unlike consumables, these are kept whatever their state.
        std::vector<BillingTypes::NonConsumable> owned;
        for (const auto& element : *nonconsumables)
            if (element.is_object())
                if (auto item = ReadNonConsumable(element)) owned.push_back(std::move(*item));
        wallet.NonConsumables = std::move(owned);
    }
    if (const auto* subscriptions = list("subscriptions")) {
        // Several elements may belong to one product; they are merged by VirtualProductName into
        // the first one seen. Elements A, B, A give two subscriptions, with the third element's
        // periods passed on to the first, and the log then counts 2.
        std::vector<BillingTypes::Subscription> merged;
        for (const auto& element : *subscriptions) {
            if (!element.is_object()) continue;
            auto subscription = ReadSubscription(element);
            auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& s) {
                return s.VirtualProductName == subscription.VirtualProductName;
            });
            if (same != merged.end())
                same->AddSubscriptionPeriodsFrom(subscription);
            else
                merged.push_back(std::move(subscription));
        }
        Native::Logger::Log("WalletService", fmt::format("Wallet contains {} subscriptions", merged.size()));
        wallet.Subscriptions = std::move(merged);
    }
    return wallet;
}

std::shared_ptr<BillingTypes::Product> ReadCatalogProduct(const core::Json& object) {
    const std::string storeName = Text(object, "storeProductName");
    // ReadCampaign leaves out a product that gives null. A non-object also ends here, which keeps
    // the value() call further down from throwing.
    if (storeName.empty()) return nullptr;
    auto product = std::make_shared<BillingTypes::Product>();
    product->VirtualProductName = Text(object, "productName");
    product->VirtualProductId = Text(object, "productId");
    const std::string type = Text(object, "productType");
    // A missing or unknown type falls back to Consumable.
    product->ProductType = type == "nonconsumable" ? BillingTypes::ProductType::Nonconsumable
                           : type == "subscription" ? BillingTypes::ProductType::Subscription
                                                    : BillingTypes::ProductType::Consumable;
    product->StoreProductName = storeName;
    product->StoreProductId = storeName;
    if (object.contains("usdPrice")) product->UsdDefaultPrice = ReadPrice(object["usdPrice"]);
    product->LocalizedTitle = Text(object, "title");
    if (object.contains("items") && object["items"].is_object()) {
        // An amount that is not a number keeps its item, with a count of 0.
        std::map<std::string, std::uint32_t> items;
        for (auto it = object["items"].begin(); it != object["items"].end(); ++it)
            items[it.key()] = Count(object["items"], it.key().c_str());
        product->Items = std::move(items);
    }
    if (object.contains("properties") && object["properties"].is_object())
        product->Properties = TextMap(object["properties"]);
    // Until the store prices it, the catalog's default price stands (the store's price replaces it).
    if (auto price = ReadPrice(object.value("price", core::Json()))) {
        BillingTypes::CatalogPrice catalog;
        catalog.CurrencyCode = price->CurrencyCode;
        catalog.PriceAmountMicros = price->PriceAmountMicros;
        product->Price = catalog;
    }
    return product;
}

BillingTypes::Campaign ReadCampaign(const core::Json& object) {
    BillingTypes::Campaign campaign;
    campaign.Name = Text(object, "name");
    campaign.Id = Text(object, "id");
    // Read as milliseconds without the division that purchase times get; a missing time becomes 0,
    // the Unix epoch.
    campaign.StartTime = FromUnixMilliseconds(static_cast<std::int64_t>(Unsigned(object, "startTime")));
    campaign.EndTime = FromUnixMilliseconds(static_cast<std::int64_t>(Unsigned(object, "endTime")));
    // The campaign must be a JSON object, since value() throws otherwise.
    for (const auto& element : object.value("products", core::Json::array()))
        if (auto product = ReadCatalogProduct(element)) {
            // Ties the product to its campaign, so the campaign id can still be read from a
            // product held on its own.
            product->CampaignProductDetails = BillingTypes::CampaignProductDetails{campaign.Id};
            campaign.CampaignProducts.push_back(std::move(product));
        }
    return campaign;
}

} // namespace Sondel::billingjson
