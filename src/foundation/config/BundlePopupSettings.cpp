#include "foundation/config/BundlePopupSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, BundlePopupSettings::BundlePopupDetails& value) {
    reader.Read("productName", value.productName);
}

core::Json ToJson(const BundlePopupSettings::BundlePopupDetails& value) {
    core::Json out = core::Json::object();
    out["productName"] = value.productName;
    return out;
}

void ReadJson(const core::JsonReader& reader, BundlePopupSettings& value) {
    reader.Read("popupDetails", value.popupDetails);
}

core::Json ToJson(const BundlePopupSettings& value) {
    core::Json out = core::Json::object();
    out["popupDetails"] = ListToJson(value.popupDetails);
    return out;
}

} // namespace foundation
