#include "board/boosters/BoosterData.h"

namespace board {

void ReadJson(const core::JsonReader& reader, BoosterDataBase& value) {
    reader.Read("unlockLevel", value.unlockLevel);
    reader.Read("oneBoosterPriceInGem", value.oneBoosterPriceInGem);
    reader.Read("initialValue", value.initialValue);
    reader.Read("freeBoosterAmountInOfferPopup", value.freeBoosterAmountInOfferPopup);
}

core::Json ToJson(const BoosterDataBase& value) {
    core::Json out = core::Json::object();
    out["unlockLevel"] = value.unlockLevel;
    out["oneBoosterPriceInGem"] = value.oneBoosterPriceInGem;
    out["initialValue"] = value.initialValue;
    out["freeBoosterAmountInOfferPopup"] = value.freeBoosterAmountInOfferPopup;
    return out;
}

void ReadJson(const core::JsonReader& reader, HintBoosterData& value) {
    ReadJson(reader, static_cast<BoosterDataBase&>(value));
}
void ReadJson(const core::JsonReader& reader, HammerBoosterData& value) {
    ReadJson(reader, static_cast<BoosterDataBase&>(value));
}
void ReadJson(const core::JsonReader& reader, TargetBoosterData& value) {
    ReadJson(reader, static_cast<BoosterDataBase&>(value));
}
void ReadJson(const core::JsonReader& reader, SkipBoosterData& value) {
    ReadJson(reader, static_cast<BoosterDataBase&>(value));
}

void ReadJson(const core::JsonReader& reader, ArrowBoosterData& value) {
    ReadJson(reader, static_cast<BoosterDataBase&>(value));
    reader.Read("arrowCount", value.arrowCount);
}

core::Json ToJson(const ArrowBoosterData& value) {
    core::Json out = ToJson(static_cast<const BoosterDataBase&>(value));
    out["arrowCount"] = value.arrowCount;
    return out;
}

} // namespace board
