/*
 * Checks how booster and hint records are read from JSON and written back, including the defaults
 * used for absent fields.
 */
#include <gtest/gtest.h>

#include "board/boosters/BoosterData.h"
#include "board/boosters/HintButtonData.h"
#include "core/json/Json.h"
#include "core/json/JsonReader.h"

using namespace board;

// Only the keys present replace a default, so a text may name just what it changes: unlockLevel
// becomes 6 while the price stays 40.
TEST(BoosterDataTest, ATextThatOmitsFieldsKeepsTheirDefaults) {
    const auto arrow = core::FromJson<ArrowBoosterData>(core::Json::parse(R"({"unlockLevel": 6})"), "arrow");
    EXPECT_EQ(arrow.unlockLevel, 6);
    EXPECT_EQ(arrow.oneBoosterPriceInGem, 40);
    EXPECT_EQ(arrow.initialValue, 0);
    EXPECT_EQ(arrow.freeBoosterAmountInOfferPopup, 1);
    EXPECT_EQ(arrow.arrowCount, 3);

    const auto skip = core::FromJson<SkipBoosterData>(
        core::Json::parse(R"({"oneBoosterPriceInGem": 80, "initialValue": 2, "arrowCount": 9})"), "skip");
    EXPECT_EQ(skip.oneBoosterPriceInGem, 80);
    EXPECT_EQ(skip.initialValue, 2);
}

TEST(BoosterDataTest, RecordsSurviveTheirJsonText) {
    ArrowBoosterData arrow;
    // Both values differ from the defaults of 3 and 1, so a field lost in writing would come back
    // changed and break the equality.
    arrow.arrowCount = 4;
    arrow.freeBoosterAmountInOfferPopup = 2;
    EXPECT_EQ(core::FromJson<ArrowBoosterData>(ToJson(arrow), "arrow"), arrow);

    HintButtonData hint{2, "SubBoardHint", 30, 10};
    // Compares the exact text, which fixes the key names and their order.
    EXPECT_EQ(core::WriteJson(ToJson(hint)),
              R"({"index":2,"ID":"SubBoardHint","appearTime":30,"disappearTime":10})");
    EXPECT_EQ(core::FromJson<HintButtonData>(ToJson(hint), "hint"), hint);
}
