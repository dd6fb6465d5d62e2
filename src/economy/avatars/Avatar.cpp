/*
 * Maps the avatar catalogue's JSON onto Avatar and AvatarsData with one constant member table per
 * type. The default icon is a whole Avatar record, not a bare icon, so it has the same fields as a
 * catalogue entry.
 */
#include "economy/avatars/Avatar.h"

#include "core/json/JsonMembers.h"

namespace economy {
namespace {

using core::JsonMembers;
using core::Member;

constexpr auto kAvatarMembers =
    JsonMembers(Member("id", &Avatar::id), Member("price", &Avatar::price),
                Member("openAsDefault", &Avatar::openAsDefault), Member("buyable", &Avatar::buyable),
                Member("icon", &Avatar::icon));
constexpr auto kDataMembers =
    JsonMembers(Member("defaultIcon", &AvatarsData::defaultIcon), Member("avatars", &AvatarsData::avatars));

} // namespace

void ReadJson(const core::JsonReader& reader, Avatar& value) {
    core::ReadMembers(reader, value, kAvatarMembers);
}

void ReadJson(const core::JsonReader& reader, AvatarsData& value) {
    core::ReadMembers(reader, value, kDataMembers);
}

} // namespace economy
