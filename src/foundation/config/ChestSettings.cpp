/*
 * Converts the chest records to and from JSON through member tables. The star chest's table
 * extends the common one, and the level chest, which has no fields of its own, goes through the
 * base record's functions.
 */
#include "foundation/config/ChestSettings.h"

#include <tuple>

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kChestMembers = core::JsonMembers(
    core::Member("id", &ChestSettings::id), core::Member("unlockLevel", &ChestSettings::unlockLevel),
    core::Member("requiredAmount", &ChestSettings::requiredAmount),
    core::Member("chestRewards", &ChestSettings::chestRewards));
// The four common members come first, then the four star members. A field added to kChestMembers
// therefore reaches all three records.
constexpr auto kStarChestMembers = std::tuple_cat(
    kChestMembers, core::JsonMembers(core::Member("levelInterval", &StarChestSettings::levelInterval),
                                     core::Member("minStarCount", &StarChestSettings::minStarCount),
                                     core::Member("maxStarCount", &StarChestSettings::maxStarCount),
                                     core::Member("starHitPoint", &StarChestSettings::starHitPoint)));

} // namespace

void ReadJson(const core::JsonReader& reader, ChestSettings& value) {
    core::ReadMembers(reader, value, kChestMembers);
}

core::Json ToJson(const ChestSettings& value) {
    return core::MembersToJson(value, kChestMembers);
}

void ReadJson(const core::JsonReader& reader, StarChestSettings& value) {
    core::ReadMembers(reader, value, kStarChestMembers);
}

core::Json ToJson(const StarChestSettings& value) {
    return core::MembersToJson(value, kStarChestMembers);
}

void ReadJson(const core::JsonReader& reader, LevelChestSettings& value) {
    // The cast selects the ChestSettings overload; without it this function would call itself
    // without end.
    ReadJson(reader, static_cast<ChestSettings&>(value));
}

core::Json ToJson(const LevelChestSettings& value) {
    // The cast is needed here for the same reason as in reading.
    return ToJson(static_cast<const ChestSettings&>(value));
}

} // namespace foundation
