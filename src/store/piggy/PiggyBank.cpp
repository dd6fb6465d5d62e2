/*
 * Pure functions that compare a balance or level with the settings passed in; they keep no state.
 */
#include "store/piggy/PiggyBank.h"

#include <cmath>

namespace store {

PiggyBankState PiggyBankStateOf(double balance, const foundation::PiggyBankSettings& settings) {
    if (balance >= settings.maxGemToCap) return PiggyBankState::Full;
    if (balance >= settings.minGemAmountToPurchase) return PiggyBankState::Purchasable;
    return PiggyBankState::Empty;
}

bool IsPiggyBankUnlocked(std::int32_t levelIndex, const foundation::PiggyBankSettings& settings) {
    return levelIndex >= settings.unlockLevel;
}

double PiggyShareOfWin(double share, double balance, const foundation::PiggyBankSettings& settings) {
    if (balance >= settings.maxGemToCap) return 0;
    // With a cap of 500 and a balance of 480, a share of 35 becomes 20. A share of 19.6 passes
    // unchanged and rounds to 20, which still ends exactly at the cap.
    if (balance + share >= settings.maxGemToCap) share = settings.maxGemToCap - balance;
    return std::round(share);
}

std::int32_t FillBarGain(std::int32_t order, const foundation::PiggyBankSettings& settings) {
    return order == 0 ? settings.minGemAmountToPurchase : settings.maxGemToCap;
}

} // namespace store
