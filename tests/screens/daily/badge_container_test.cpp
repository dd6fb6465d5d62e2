/*
 * Checks how a month and a tier lead to a badge's text and picture. Hand-made records cover the
 * lookup rules, such as duplicate months, a missing month and a tier out of range; the shipped
 * content is then loaded and checked for gaps.
 */
#include <memory>

#include <gtest/gtest.h>

#include "screens/badges/BadgeContainerScriptable.h"

namespace {

using screens::BadgeContainerScriptable;
using screens::BadgeScriptable;

// Each text carries the record's name and its tier, so an expected value such as "march-1" shows
// both which record was chosen and which tier was read.
std::shared_ptr<BadgeScriptable> Badge(int month, const std::string& name) {
    return std::make_shared<BadgeScriptable>(month, std::vector<engine::VectorPicture>{},
                                             std::vector<std::string>{name + "-0", name + "-1", name + "-2"}, 64);
}

TEST(BadgeContainer, AMonthTakesItsFirstRecordElseTheFallback) {
    // Two records share month 3, and the first in the list has to win.
    const BadgeContainerScriptable badges({Badge(3, "march"), Badge(3, "march-again"), Badge(4, "april")},
                                          Badge(0, "fallback"));
    EXPECT_EQ(badges.GetBadgeLocalizationID(1, 3), "march-1");
    EXPECT_EQ(badges.GetBadgeLocalizationID(2, 4), "april-2");
    EXPECT_EQ(badges.GetBadgeLocalizationID(0, 7), "fallback-0");
    EXPECT_EQ(badges.GetBadgeLocalizationID(3, 3), "") << "no fourth tier";
    EXPECT_EQ(BadgeContainerScriptable().GetBadgeLocalizationID(0, 3), "") << "nothing without records";
}

TEST(BadgeContainer, TheShippedBadgesCoverEveryMonthWithThreeDrawnTiers) {
    const auto badges = BadgeContainerScriptable::Load(PELLUM_CONTENT_DIR);
    ASSERT_TRUE(badges);
    // Without this, a missing fallback would go unnoticed as long as every month has its own
    // record.
    ASSERT_TRUE(badges->Fallback());
    for (int month = 1; month <= 12; ++month)
        for (int tier = 0; tier < 3; ++tier) {
            EXPECT_FALSE(badges->GetBadgeLocalizationID(tier, month).empty()) << month << "/" << tier;
            EXPECT_TRUE(badges->GetBadgeSprite(tier, month)) << month << "/" << tier;
        }
}

} // namespace
