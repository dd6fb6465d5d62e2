// The numbers of a won level's popup: the multiplier's factor read from its label, the shown amount,
// and the piggy gems a grant adds under the bank's cap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/levelend/DefaultEndPopups.h"
#include "screens/levelend/RewardedCoinMultiplier.h"

namespace {

TEST(RewardMultiplierLabel, ReadsTheFactorAfterItsFirstCharacter) {
    struct Case {
        std::string label;
        int factor;
    };
    const std::vector<Case> cases{{"x3", 3}, {"X5", 5}, {"x10", 10}, {"x", 1}, {"", 1}, {"3", 1},
                                  {"xx2", 1}, {"x2.5", 1}, {"x-2", -2}, {"times", 1}};
    for (const auto& c : cases) EXPECT_EQ(screens::MultiplierHolder::ParseMultiplier(c.label), c.factor) << c.label;
}

TEST(RewardMultiplierAmount, ShowsTheWholePartOfShareTimesFactor) {
    EXPECT_EQ(screens::RewardedCoinMultiplier::ShownAmount(12.5, 5), 62);
    EXPECT_EQ(screens::RewardedCoinMultiplier::ShownAmount(8, 3), 24);
    EXPECT_EQ(screens::RewardedCoinMultiplier::ShownAmount(0.9, 1), 0);
}

} // namespace
