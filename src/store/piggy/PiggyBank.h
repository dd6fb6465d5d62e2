#pragma once
// The piggy bank's rules: its state by balance (empty below the purchase threshold, purchasable from
// it, full at the cap, full winning), the share a won level puts in (capped, whole), and the amounts
// of the two fill-bar steps.
#include <cstdint>

#include "foundation/config/PiggyBankSettings.h"

namespace store {

inline constexpr const char* PiggyBankProductDefinition = "piggy-bank";

enum class PiggyBankState { Empty, Purchasable, Full };

PiggyBankState PiggyBankStateOf(double balance, const foundation::PiggyBankSettings& settings);
bool IsPiggyBankUnlocked(std::int32_t levelIndex, const foundation::PiggyBankSettings& settings);
// What a won level adds: its share (score x 1 % x earnPercentageByScore, times a multiplier), lowered
// so the bank stops at its cap, made whole (halves away from zero); 0 for a full bank.
double PiggyShareOfWin(double share, double balance, const foundation::PiggyBankSettings& settings);
// The balance a fill-bar step sets: the purchase threshold for step 0, the cap for any other.
std::int32_t FillBarGain(std::int32_t order, const foundation::PiggyBankSettings& settings);

} // namespace store
