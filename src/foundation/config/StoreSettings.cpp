#include "foundation/config/StoreSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetailsLite& value) {
    reader.Read("sectionType", value.sectionType);
    reader.Read("priceDirection", value.priceDirection);
    reader.Read("products", value.products);
}

core::Json ToJson(const StoreSettings::StoreSectionDetailsLite& value) {
    core::Json out = core::Json::object();
    out["sectionType"] = value.sectionType;
    out["priceDirection"] = value.priceDirection;
    out["products"] = value.products;
    return out;
}

void ReadJson(const core::JsonReader& reader, StoreSettings::StoreSectionDetails& value) {
    reader.Read("sectionType", value.sectionType);
    reader.Read("priceDirection", value.priceDirection);
}

core::Json ToJson(const StoreSettings::StoreSectionDetails& value) {
    core::Json out = core::Json::object();
    out["sectionType"] = value.sectionType;
    out["priceDirection"] = value.priceDirection;
    return out;
}

void ReadJson(const core::JsonReader& reader, StoreSettings& value) {
    reader.Read("storeSectionsLite", value.storeSectionsLite);
    reader.Read("storeSections", value.storeSections);
}

core::Json ToJson(const StoreSettings& value) {
    core::Json out = core::Json::object();
    out["storeSectionsLite"] = ListToJson(value.storeSectionsLite);
    out["storeSections"] = ListToJson(value.storeSections);
    return out;
}

} // namespace foundation
