#include "foundation/config/RewardSettings.h"

#include "foundation/config/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kDataMembers =
    JsonMembers(Member("currencyType", &RewardData::currencyType), Member("amount", &RewardData::amount));
constexpr auto kRewardMembers = JsonMembers(Member("rewardDatas", &Reward::rewardDatas));

} // namespace

void ReadJson(const core::JsonReader& reader, RewardData& value) {
    ReadMembers(reader, value, kDataMembers);
}

core::Json ToJson(const RewardData& value) {
    return MembersToJson(value, kDataMembers);
}

void ReadJson(const core::JsonReader& reader, Reward& value) {
    ReadMembers(reader, value, kRewardMembers);
}

core::Json ToJson(const Reward& value) {
    return MembersToJson(value, kRewardMembers);
}

} // namespace foundation
