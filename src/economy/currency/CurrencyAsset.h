#pragma once
// The authored data of one currency, as content/settings/KorvelSettings.json lists it under
// "currencySettings": which currency it is, where its balance is kept, how its counters write the
// number, what its flying pieces look like and how much each carries. Members left out keep the
// defaults below.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "foundation/config/CurrencyID.h"

namespace economy {

// An icon drawn from code: a shape ("gem", "bulb", "cup", "coin", "chest", "star", "hammer",
// "arrow", "target", "skip", "lock") in a colour ("#RRGGBB").
struct CurrencyIcon {
    std::string shape;
    std::string color = "#FFFFFF";
};

struct CurrencyAsset {
    // The asset's name, used in log lines.
    std::string name;
    foundation::CurrencyID CurrencyID = foundation::CurrencyID::GemID;
    // The storage kind, by its class name: "UserDataCurrencyScriptable" (the player profile with
    // cloud increments), "LeaderboardDataCurrencyScriptable" (the profile and the league room) or
    // "LocalFileCurrencyScriptable" (the save file only).
    std::string kind = "UserDataCurrencyScriptable";
    CurrencyIcon icon;
    // The registered template of the flying piece.
    std::string korvelPiece;
    bool willAbbrivate = false;
    bool willFormat = false;
    // A format with one placeholder ("{0}") that wraps the number; empty for none.
    std::string specialFormat;
    bool willTrackKorvelFlow = true;
    double korvelPerPoint = 10;
    std::uint32_t maxKorvelAmount = 50;
    bool hasIconAnimationOnPeieceReach = true;
};

// The currency settings record: the assets the main scene binds, one per currency.
struct CurrencySystemSettings {
    std::vector<CurrencyAsset> currencyScriptables;
};

void ReadJson(const core::JsonReader& reader, CurrencyIcon& value);
void ReadJson(const core::JsonReader& reader, CurrencyAsset& value);
void ReadJson(const core::JsonReader& reader, CurrencySystemSettings& value);

} // namespace economy
