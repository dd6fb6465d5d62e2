/*
 * Turns a currency id into the document key its amount is stored under, and holds the leagues'
 * database address.
 */
#include "cloud/profile/Constants.h"

namespace cloud {

std::string Constants::GetKeyFromEnumCurrency(foundation::CurrencyID currencyID) {
    using foundation::CurrencyID;
    switch (currencyID) {
    case CurrencyID::HintID:
        return std::string(Hint);
    case CurrencyID::CupID:
        return std::string(Cup);
    case CurrencyID::PiggyBankID:
        return std::string(PiggyBank);
    case CurrencyID::LevelChestID:
        return std::string(LevelChest);
    case CurrencyID::StarChestID:
        return std::string(StarChest);
    case CurrencyID::HammerID:
        return std::string(Hammer);
    case CurrencyID::ArrowID:
        return std::string(Arrow);
    case CurrencyID::TargetID:
        return std::string(Target);
    case CurrencyID::SkipID:
        return std::string(Skip);
    // An id without a case of its own gets the gem's key, so a new currency needs a case here.
    default:
        return std::string(Gem);
    }
}

// The reference leads to one static string, so an assignment through it shows in later calls.
std::string& Constants::DatabaseV2() {
    static std::string address;
    return address;
}

} // namespace cloud
