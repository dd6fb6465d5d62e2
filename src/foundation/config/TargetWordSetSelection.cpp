/*
 * Reads and writes the pairing of a word set's id with a letter count as JSON, using one member
 * table for both directions so the keys cannot drift apart.
 */
#include "foundation/config/TargetWordSetSelection.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

constexpr auto kTargetWordSetSelectionMembers =
    core::JsonMembers(core::Member("id", &TargetWordSetSelection::id),
                      core::Member("letterCount", &TargetWordSetSelection::letterCount));

} // namespace

void ReadJson(const core::JsonReader& reader, TargetWordSetSelection& value) {
    core::ReadMembers(reader, value, kTargetWordSetSelectionMembers);
}

core::Json ToJson(const TargetWordSetSelection& value) {
    return core::MembersToJson(value, kTargetWordSetSelectionMembers);
}

} // namespace foundation
