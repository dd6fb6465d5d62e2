#pragma once
// The store's price list: for each item id a price as a whole number. The price document has one field
// per item id holding {"Price": integer}.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace cloud {

struct StoreItem {
    StoreItem() = default;
    StoreItem(std::string id, std::int32_t price) : Id(std::move(id)), Price(price) {}
    // One field of the price document; a missing "Price" leaves 0. Throws std::runtime_error when the
    // value is not a map or its "Price" does not read as a 32-bit whole number.
    StoreItem(const std::string& key, const core::Json& dict);

    std::string Id;
    std::int32_t Price = 0;
};

struct StoreItemHolder {
    StoreItemHolder() = default;
    // One item per field, in document order; throws as StoreItem does.
    explicit StoreItemHolder(const core::Json& document);

    std::vector<StoreItem> storeItems;
};

} // namespace cloud
