/*
 * Turns a currency number into its name as a string literal, so the returned pointer stays valid
 * for the whole run.
 */
#include "foundation/config/CurrencyID.h"

namespace foundation {

const char* ToString(CurrencyID id) {
    // There is no default case, which lets a compiler warn when a new currency has no name here.
    switch (id) {
    case CurrencyID::GemID: return "GemID";
    case CurrencyID::HintID: return "HintID";
    case CurrencyID::CupID: return "CupID";
    case CurrencyID::PiggyBankID: return "PiggyBankID";
    case CurrencyID::LevelChestID: return "LevelChestID";
    case CurrencyID::StarChestID: return "StarChestID";
    case CurrencyID::HammerID: return "HammerID";
    case CurrencyID::ArrowID: return "ArrowID";
    case CurrencyID::TargetID: return "TargetID";
    case CurrencyID::SkipID: return "SkipID";
    }
    return "Unknown";
}

} // namespace foundation
