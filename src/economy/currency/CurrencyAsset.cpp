/*
 * Maps the currency settings' JSON onto the structs through constant tables that pair each key
 * with a member pointer, so a new field is read once it has a row in its table.
 */
#include "economy/currency/CurrencyAsset.h"

#include "core/json/JsonMembers.h"

namespace economy {
namespace {

using core::JsonMembers;
using core::Member;

constexpr auto kIconMembers =
    JsonMembers(Member("shape", &CurrencyIcon::shape), Member("color", &CurrencyIcon::color));

// These strings are the exact keys of the settings JSON, unusual spellings such as "willAbbrivate"
// included; renaming one means changing the authored data with it.
constexpr auto kAssetMembers = JsonMembers(
    Member("name", &CurrencyAsset::name), Member("CurrencyID", &CurrencyAsset::CurrencyID),
    Member("kind", &CurrencyAsset::kind), Member("icon", &CurrencyAsset::icon),
    Member("korvelPiece", &CurrencyAsset::korvelPiece), Member("willAbbrivate", &CurrencyAsset::willAbbrivate),
    Member("willFormat", &CurrencyAsset::willFormat), Member("specialFormat", &CurrencyAsset::specialFormat),
    Member("willTrackKorvelFlow", &CurrencyAsset::willTrackKorvelFlow),
    Member("korvelPerPoint", &CurrencyAsset::korvelPerPoint),
    Member("maxKorvelAmount", &CurrencyAsset::maxKorvelAmount),
    Member("hasIconAnimationOnPeieceReach", &CurrencyAsset::hasIconAnimationOnPeieceReach));

} // namespace

void ReadJson(const core::JsonReader& reader, CurrencyIcon& value) {
    core::ReadMembers(reader, value, kIconMembers);
}

void ReadJson(const core::JsonReader& reader, CurrencyAsset& value) {
    core::ReadMembers(reader, value, kAssetMembers);
    // Has to follow the member reading, because the fallback is built from CurrencyID: an entry
    // giving neither name nor ID is named after the default, GemID.
    if (value.name.empty()) value.name = foundation::ToString(value.CurrencyID);
}

void ReadJson(const core::JsonReader& reader, CurrencySystemSettings& value) {
    reader.Read("currencyScriptables", value.currencyScriptables);
}

} // namespace economy
