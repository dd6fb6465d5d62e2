/*
 * Converts a reward and its currency amounts to and from JSON, with one member table per record
 * serving both directions.
 */
#include "foundation/config/RewardSettings.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kDataMembers = core::JsonMembers(core::Member("currencyType", &RewardData::currencyType),
                                                core::Member("amount", &RewardData::amount));
// The single member is a list of RewardData, whose own ReadJson and ToJson overloads handle one
// element each.
constexpr auto kRewardMembers = core::JsonMembers(core::Member("rewardDatas", &Reward::rewardDatas));

} // namespace

void ReadJson(const core::JsonReader& reader, RewardData& value) {
    core::ReadMembers(reader, value, kDataMembers);
}

core::Json ToJson(const RewardData& value) {
    return core::MembersToJson(value, kDataMembers);
}

void ReadJson(const core::JsonReader& reader, Reward& value) {
    core::ReadMembers(reader, value, kRewardMembers);
}

core::Json ToJson(const Reward& value) {
    return core::MembersToJson(value, kRewardMembers);
}

} // namespace foundation
