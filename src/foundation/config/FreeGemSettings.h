/*
 * Plain value records, each paired with a ReadJson and a ToJson overload so that the settings and
 * the elements of both lists can be converted separately.
 * StandardSetupConfigData::FreeGemSettings() hands out a parsed copy, and SetFreeGemSettings
 * stores one as text again.
 */
#pragma once
// The store's free-gem showcase, carried as JSON text in the game configuration ("FreeGemSettings").
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"

namespace foundation {

struct FreeGemSettings {
    struct Item {
        std::string key;
        std::uint32_t value = 0;

        bool operator==(const Item&) const = default;
    };
    struct Property {
        std::string key;
        std::string value;

        bool operator==(const Property&) const = default;
    };

    bool isOutlineActive = true;
    std::vector<Item> items;
    std::vector<Property> properties;

    // List order counts: the same items in another order compare unequal.
    bool operator==(const FreeGemSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Item& value);
core::Json ToJson(const FreeGemSettings::Item& value);
void ReadJson(const core::JsonReader& reader, FreeGemSettings::Property& value);
core::Json ToJson(const FreeGemSettings::Property& value);
void ReadJson(const core::JsonReader& reader, FreeGemSettings& value);
core::Json ToJson(const FreeGemSettings& value);

} // namespace foundation
