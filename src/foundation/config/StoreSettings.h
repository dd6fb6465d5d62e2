/*
 * Plain value records for the store's sections, each with a ReadJson and ToJson pair. The pairs
 * are free functions in the records' own namespace, so templated code elsewhere can find them by
 * argument-dependent lookup.
 */
#pragma once
// The store's sections, carried as JSON text in the game configuration ("StoreSettings").
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"

namespace foundation {

struct StoreSettings {
    struct StoreSectionDetailsLite {
        std::string sectionType;
        std::int32_t priceDirection = 0;
        std::vector<std::string> products;

        // Compares the products in order too: the same products listed in another order make the
        // sections unequal.
        bool operator==(const StoreSectionDetailsLite&) const = default;
    };
    struct StoreSectionDetails {
        std::string sectionType;
        std::int32_t priceDirection = 0;

        bool operator==(const StoreSectionDetails&) const = default;
    };

    // Nothing in the record ties an entry here to one in storeSections; the two lists may differ
    // in length.
    std::vector<StoreSectionDetailsLite> storeSectionsLite;
    std::vector<StoreSectionDetails> storeSections;

    bool operator==(const StoreSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetailsLite& value);
core::Json ToJson(const StoreSettings::StoreSectionDetailsLite& value);
void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetails& value);
core::Json ToJson(const StoreSettings::StoreSectionDetails& value);
void ReadJson(const core::JsonReader& reader, StoreSettings& value);
core::Json ToJson(const StoreSettings& value);

} // namespace foundation
