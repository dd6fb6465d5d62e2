#pragma once
// The avatar catalogue (content/settings/AvatarsData.json): each avatar's id (stored in profiles and
// league rooms), its price in gems, whether every player owns it from the start, whether it can be
// bought (a not-owned avatar that cannot is locked) and its icon, drawn from code like the currency
// icons. `defaultIcon` stands for an id that is empty or not in the catalogue.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "economy/currency/CurrencyAsset.h"

namespace economy {

struct Avatar {
    std::string id;
    std::int32_t price = 0;
    bool openAsDefault = false;
    bool buyable = false;
    CurrencyIcon icon;
};

struct AvatarsData {
    Avatar defaultIcon;
    std::vector<Avatar> avatars;
};

void ReadJson(const core::JsonReader& reader, Avatar& value);
void ReadJson(const core::JsonReader& reader, AvatarsData& value);

} // namespace economy
