#include "foundation/config/ChestSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, ChestSettings& value) {
    reader.Read("id", value.id);
    reader.Read("unlockLevel", value.unlockLevel);
    reader.Read("requiredAmount", value.requiredAmount);
    reader.Read("chestRewards", value.chestRewards);
}

core::Json ToJson(const ChestSettings& value) {
    core::Json out = core::Json::object();
    out["id"] = value.id;
    out["unlockLevel"] = value.unlockLevel;
    out["requiredAmount"] = value.requiredAmount;
    out["chestRewards"] = ListToJson(value.chestRewards);
    return out;
}

void ReadJson(const core::JsonReader& reader, StarChestSettings& value) {
    ReadJson(reader, static_cast<ChestSettings&>(value));
    reader.Read("levelInterval", value.levelInterval);
    reader.Read("minStarCount", value.minStarCount);
    reader.Read("maxStarCount", value.maxStarCount);
    reader.Read("starHitPoint", value.starHitPoint);
}

core::Json ToJson(const StarChestSettings& value) {
    core::Json out = ToJson(static_cast<const ChestSettings&>(value));
    out["levelInterval"] = value.levelInterval;
    out["minStarCount"] = value.minStarCount;
    out["maxStarCount"] = value.maxStarCount;
    out["starHitPoint"] = value.starHitPoint;
    return out;
}

void ReadJson(const core::JsonReader& reader, LevelChestSettings& value) {
    ReadJson(reader, static_cast<ChestSettings&>(value));
}

core::Json ToJson(const LevelChestSettings& value) {
    return ToJson(static_cast<const ChestSettings&>(value));
}

} // namespace foundation
