/*
 * Turns the price document's map into store items, one per field, with the field name as Id. A
 * single bad item throws out of the holder's constructor, so there is no partial list.
 */
#include "cloud/content/StoreItem.h"

#include <charconv>
#include <stdexcept>

namespace cloud {

StoreItem::StoreItem(const std::string& key, const core::Json& dict) : Id(key) {
    if (!dict.is_object()) throw std::runtime_error("the store item " + key + " is not a map");
    const auto price = dict.find("Price");
    // An item without a Price is accepted, and Price keeps its default.
    if (price == dict.end()) return;
    // Read through its text form, so 10 and "10" agree and 2.5 does not read.
    const std::string text = price->is_string() ? price->get<std::string>() : price->dump();
    std::int32_t value = 0;
    // The whole text must be consumed: "12a" stops at the letter and 3000000000 overflows, so both
    // throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("the price of store item " + key + " is not a whole number");
    Price = value;
}

StoreItemHolder::StoreItemHolder(const core::Json& document) {
    if (!document.is_object()) throw std::runtime_error("the price list is not a map");
    for (auto it = document.begin(); it != document.end(); ++it)
        storeItems.emplace_back(it.key(), *it);
}

} // namespace cloud
