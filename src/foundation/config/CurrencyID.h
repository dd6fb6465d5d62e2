#pragma once
// The game's currencies, stored and sent as their numbers.
#include <cstdint>

namespace foundation {

enum class CurrencyID : std::int32_t {
    GemID = 0,
    HintID = 1,
    CupID = 2,
    PiggyBankID = 3,
    LevelChestID = 4,
    StarChestID = 5,
    HammerID = 6,
    ArrowID = 7,
    TargetID = 8,
    SkipID = 9,
};

// The member name ("GemID" ... "SkipID"), as analytics and the local save keys spell a currency; a
// number outside the list gives "Unknown".
const char* ToString(CurrencyID id);

} // namespace foundation
