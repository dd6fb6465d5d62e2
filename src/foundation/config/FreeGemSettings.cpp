#include "foundation/config/FreeGemSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Item& value) {
    reader.Read("key", value.key);
    reader.Read("value", value.value);
}

core::Json ToJson(const FreeGemSettings::Item& value) {
    core::Json out = core::Json::object();
    out["key"] = value.key;
    out["value"] = value.value;
    return out;
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings::Property& value) {
    reader.Read("key", value.key);
    reader.Read("value", value.value);
}

core::Json ToJson(const FreeGemSettings::Property& value) {
    core::Json out = core::Json::object();
    out["key"] = value.key;
    out["value"] = value.value;
    return out;
}

void ReadJson(const core::JsonReader& reader, FreeGemSettings& value) {
    reader.Read("isOutlineActive", value.isOutlineActive);
    reader.Read("items", value.items);
    reader.Read("properties", value.properties);
}

core::Json ToJson(const FreeGemSettings& value) {
    core::Json out = core::Json::object();
    out["isOutlineActive"] = value.isOutlineActive;
    out["items"] = ListToJson(value.items);
    out["properties"] = ListToJson(value.properties);
    return out;
}

} // namespace foundation
