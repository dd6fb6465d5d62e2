#pragma once
// The bundle popup's products, carried as JSON text in the game configuration ("BundlePopupSettings").
#include <string>
#include <vector>

#include "core/json/JsonReader.h"

namespace foundation {

struct BundlePopupSettings {
    struct BundlePopupDetails {
        std::string productName;

        bool operator==(const BundlePopupDetails&) const = default;
    };

    std::vector<BundlePopupDetails> popupDetails;

    bool operator==(const BundlePopupSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, BundlePopupSettings::BundlePopupDetails& value);
core::Json ToJson(const BundlePopupSettings::BundlePopupDetails& value);
void ReadJson(const core::JsonReader& reader, BundlePopupSettings& value);
core::Json ToJson(const BundlePopupSettings& value);

} // namespace foundation
