/*
 * Maps the booster settings to and from JSON through two compile-time member lists: one for the
 * fields all boosters share, and one that extends it for the arrow booster. Reading and writing
 * use the same list, so a key changed here changes in both directions at once.
 */
#include "board/boosters/BoosterData.h"

#include <tuple>

#include "core/json/JsonMembers.h"

namespace board {
namespace {

constexpr auto kBaseMembers = core::JsonMembers(
    core::Member("unlockLevel", &BoosterDataBase::unlockLevel),
    core::Member("oneBoosterPriceInGem", &BoosterDataBase::oneBoosterPriceInGem),
    core::Member("initialValue", &BoosterDataBase::initialValue),
    core::Member("freeBoosterAmountInOfferPopup", &BoosterDataBase::freeBoosterAmountInOfferPopup));
// Appended to the base list rather than written out again, so a field added there also reaches the
// arrow booster.
constexpr auto kArrowMembers = std::tuple_cat(
    kBaseMembers, core::JsonMembers(core::Member("arrowCount", &ArrowBoosterData::arrowCount)));

} // namespace

void ReadJson(const core::JsonReader& reader, BoosterDataBase& value) {
    core::ReadMembers(reader, value, kBaseMembers);
}

core::Json ToJson(const BoosterDataBase& value) {
    return core::MembersToJson(value, kBaseMembers);
}

void ReadJson(const core::JsonReader& reader, HintBoosterData& value) {
    // The cast selects the base overload; without it this function would be the best match for its
    // own call and recurse without end.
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
    core::ReadMembers(reader, value, kArrowMembers);
}

core::Json ToJson(const ArrowBoosterData& value) {
    return core::MembersToJson(value, kArrowMembers);
}

} // namespace board
