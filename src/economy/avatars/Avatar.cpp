#include "economy/avatars/Avatar.h"

#include "foundation/config/JsonMembers.h"

namespace economy {
namespace {

using foundation::JsonMembers;
using foundation::Member;

constexpr auto kAvatarMembers =
    JsonMembers(Member("id", &Avatar::id), Member("price", &Avatar::price),
                Member("openAsDefault", &Avatar::openAsDefault), Member("buyable", &Avatar::buyable),
                Member("icon", &Avatar::icon));
constexpr auto kDataMembers =
    JsonMembers(Member("defaultIcon", &AvatarsData::defaultIcon), Member("avatars", &AvatarsData::avatars));

} // namespace

void ReadJson(const core::JsonReader& reader, Avatar& value) {
    foundation::ReadMembers(reader, value, kAvatarMembers);
}

void ReadJson(const core::JsonReader& reader, AvatarsData& value) {
    foundation::ReadMembers(reader, value, kDataMembers);
}

} // namespace economy
