// The piggy bank's states, the share of a win and the fill-bar steps' amounts.
#include <gtest/gtest.h>

#include "store/piggy/PiggyBank.h"

namespace {

// Fixed settings go through the bank's free functions, and the expected results pin down the
// edges: which side of a threshold a balance falls on, how a share is rounded and how the cap cuts
// it.
foundation::PiggyBankSettings Settings() {
    foundation::PiggyBankSettings s;
    s.unlockLevel = 5;
    s.minGemAmountToPurchase = 300;
    s.maxGemToCap = 900;
    s.earnPercentageByScore = 10;
    return s;
}

TEST(PiggyBank, TheBalanceDecidesTheState) {
    using store::PiggyBankState;
    struct Case {
        double balance;
        PiggyBankState state;
    } cases[] = {{0, PiggyBankState::Empty},         {299, PiggyBankState::Empty},
                 {299.9, PiggyBankState::Empty},     {300, PiggyBankState::Purchasable},
                 {899, PiggyBankState::Purchasable}, {900, PiggyBankState::Full},
                 {1000, PiggyBankState::Full}};
    // Both thresholds belong to the higher state and the balance is not rounded first: 299.9 is
    // still Empty, 300 is Purchasable and 900 is Full.
    for (const auto& c : cases) EXPECT_EQ(store::PiggyBankStateOf(c.balance, Settings()), c.state) << c.balance;
    EXPECT_FALSE(store::IsPiggyBankUnlocked(4, Settings()));
    EXPECT_TRUE(store::IsPiggyBankUnlocked(5, Settings()));
}

TEST(PiggyBank, AWinAddsItsShareUpToTheCapAndAFullBankNothing) {
    struct Case {
        double share, balance, added;
    } cases[] = {{10, 0, 10}, {12.5, 0, 13}, {12.4, 0, 12}, {10, 895, 5}, {10, 890, 10}, {10, 900, 0}, {10, 950, 0}};
    // The share is rounded to whole gems, 12.5 to 13 and 12.4 to 12, and limited to the room left:
    // 10 into 895 adds 5. A balance of 950, above the cap, adds 0 and not a negative amount.
    for (const auto& c : cases)
        EXPECT_EQ(store::PiggyShareOfWin(c.share, c.balance, Settings()), c.added) << c.share << " into " << c.balance;
}

TEST(PiggyBank, TheFirstStepFillsToTheThresholdAndTheSecondToTheCap) {
    EXPECT_EQ(store::FillBarGain(0, Settings()), 300);
    // The second step's amount is the cap itself, 900, not the 600 between the threshold and the
    // cap.
    EXPECT_EQ(store::FillBarGain(1, Settings()), 900);
}

} // namespace
