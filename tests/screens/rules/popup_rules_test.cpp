// The popup rules: their ids, tags and flags as the sequence ranks them, and the interval test.
#include <gtest/gtest.h>

#include "screens/rules/PopupRules.h"

namespace {

TEST(PopupRules, EveryNTriesCountsOnTheWholeLifeOfTheSave) {
    struct Case {
        int tries, n;
        bool holds;
    } cases[] = {{1, 5, false}, {4, 5, false}, {5, 5, true}, {10, 5, true}, {11, 5, false}, {1, 1, true},
                 {7, 1, true},  {0, 0, true},  {1, 0, false}, {3, -1, true}, {0, 5, true}};
    for (const auto& c : cases) EXPECT_EQ(screens::EveryNTries(c.tries, c.n), c.holds) << c.tries << " % " << c.n;
}

TEST(PopupRules, TheNineRulesInTheirOrderWithTheirTagsAndFlags) {
    struct Expect {
        const char* id;
        bool purchase, forced, takesAction;
    } expected[] = {
        {"SeasonEndedCondition", false, false, false},
        {"UserLoginCondition", false, false, false},
        {"BundleCondition", true, false, false},
        {"RemoveAdsCondition", true, false, false},
        {"PlayerNameCondition", false, false, false},
        {"PiggyBankCondition", true, false, false},
        {"DailyGameplayTutorialCondition", false, true, true},
        {"StarChestTutorialCondition", false, true, false},
        {"LevelChestTutorialCondition", false, true, false},
    };
    const auto rules = screens::DefaultPopupConditions();
    ASSERT_EQ(rules.size(), std::size(expected));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& rule = *rules[i];
        EXPECT_EQ(rule.ConditionId(), expected[i].id);
        EXPECT_TRUE(rule.HasTag(ui::PopupConditionTag::None)) << rule.ConditionId();
        EXPECT_EQ(rule.HasTag(ui::PopupConditionTag::InAppPurchase), expected[i].purchase) << rule.ConditionId();
        EXPECT_EQ(rule.IsForced(), expected[i].forced) << rule.ConditionId();
        EXPECT_EQ(rule.CanTakeAction(), expected[i].takesAction) << rule.ConditionId();
        EXPECT_EQ(rule.CounterKey("TotalTryCountInGame"),
                  std::string("Korvel.Conditions.") + expected[i].id + ".TotalTryCountInGame");
    }
}

TEST(PopupRules, ARuleWhosePopupNobodyBuiltNeverQualifies) {
    // No world, no popup service: the daily tutorial's popup cannot be made, so it is never offered
    // (the sequence would otherwise show whatever popup it found first).
    screens::DailyGameplayTutorialCondition rule;
    EXPECT_EQ(rule.GetPrefab(), nullptr);
    auto task = rule.GetCondition();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
}

} // namespace
