#include "foundation/config/RewardSettings.h"

#include "foundation/config/JsonText.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, RewardData& value) {
    reader.Read("currencyType", value.currencyType);
    reader.Read("amount", value.amount);
}

core::Json ToJson(const RewardData& value) {
    core::Json out = core::Json::object();
    out["currencyType"] = static_cast<std::int32_t>(value.currencyType);
    out["amount"] = value.amount;
    return out;
}

void ReadJson(const core::JsonReader& reader, Reward& value) {
    reader.Read("rewardDatas", value.rewardDatas);
}

core::Json ToJson(const Reward& value) {
    core::Json out = core::Json::object();
    out["rewardDatas"] = ListToJson(value.rewardDatas);
    return out;
}

} // namespace foundation
