/*
 * Checks the level data that needs no scene: level entries read from JSON, the save record and its
 * text form, daily save names and the score rules. The tests share no state and can run in any
 * order. Save tests either compare the written text exactly or send a record through ToJsonText
 * and FromJsonText and compare the two objects. Where a log line is expected, the capture is
 * created before the object whose constructor writes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "level/DailyLevel.h"
#include "level/GameLevelSaveData.h"
#include "level/LevelBase.h"
#include "level/LevelHandlers.h"

namespace level {
namespace {

// Numbers and flags may arrive as text: "5" becomes 5 and "true" becomes true, next to members
// given in plain JSON form.
TEST(LevelBaseTest, ReadsAnEntryOfTheLevelSetDocumentInNumberOrTextForm) {
    const auto fields = core::Json::parse(
        R"({"Order": 7, "LevelType": 0, "LetterCount": "5", "IsAssisted": "true", "AssistedPercent": 62.5, "MaxStep": 6})");
    LevelBase entry("0b9c7f3e-5a1d-4c2e-9f60-1b2c3d4e5f60", fields);
    EXPECT_EQ(entry.Id, "0b9c7f3e-5a1d-4c2e-9f60-1b2c3d4e5f60");
    EXPECT_EQ(entry.Order, 7);
    EXPECT_EQ(entry.LevelType, LevelType::Default);
    EXPECT_EQ(entry.LetterCount, 5);
    EXPECT_TRUE(entry.IsAssisted);
    EXPECT_FLOAT_EQ(entry.AssistedPercent, 62.5f);
    EXPECT_EQ(entry.MaxStep, 6);
}

TEST(LevelBaseTest, AnUnreadableMemberKeepsItsDefaultAndIsLogged) {
    core::LogCapture log;
    // A bad member does not stop the others. The word seven is no number and 4.5 is no whole one,
    // so Order and MaxStep stay 0, while LevelType between them is still read.
    LevelBase entry("id", core::Json::parse(R"({"Order": "seven", "LevelType": 1, "MaxStep": 4.5})"));
    EXPECT_EQ(entry.Order, 0);
    EXPECT_EQ(entry.LevelType, LevelType::Daily);
    EXPECT_EQ(entry.MaxStep, 0);
    EXPECT_TRUE(log.Contains("Order"));
    EXPECT_TRUE(log.Contains("MaxStep"));

    // The wrong kind of document is treated like one without members: no exception, just the
    // defaults.
    LevelBase notAnObject("id2", core::Json::array());
    EXPECT_EQ(notAnObject.LetterCount, 0);
}

TEST(LevelBaseTest, ALevelMadeInCodeGetsAFreshIdEachTime) {
    LevelBase a(LevelType::Default, 999, 5, false, 0.0f, 6);
    LevelBase b(LevelType::Default, 999, 5, false, 0.0f, 6);
    // 32 hexadecimal digits and 4 hyphens, the usual text form of a UUID. Equal arguments must
    // still give different ids.
    EXPECT_EQ(a.Id.size(), 36u);
    EXPECT_NE(a.Id, b.Id);
}

TEST(GameLevelSaveDataTest, WritesOneLineInDeclarationOrder) {
    auto details = std::make_shared<LevelDetails>(LevelDetails{5, 6, u"ÇRANE", false});
    GameLevelSaveData data(details);
    data.boardTileDefinitions.push_back({{TileStatus::Correct, u'Ç', 0}});
    data.limitRow = -1;
    // The text is compared character by character, so member order and spelling are part of the
    // save format. Statuses are written as numbers, Ç is kept as it is and not escaped, and an
    // unset optional becomes null.
    EXPECT_EQ(
        data.ToJsonText(),
        R"({"boardTileDefinitions":[[{"status":2,"character":"Ç","index":0}]],"keyboardTileDefinitions":[],)"
        R"("collectionItemDetails":[],"levelDetails":{"letterCount":5,"step":6,"targetWord":"ÇRANE",)"
        R"("isHardLevel":false},"secondChanceShowed":false,"limitRow":-1,"hardLevelFoundIndicies":null})");
}

TEST(GameLevelSaveDataTest, ARecordSurvivesAWriteAndARead) {
    auto details = std::make_shared<LevelDetails>(LevelDetails{5, 7, u"CRANE", true});
    GameLevelSaveData data(details);
    // The rows differ in length and the other members get values unlike their defaults, so a
    // member lost on the way would show up.
    data.boardTileDefinitions = {{{TileStatus::Wrong, u'S', 0}, {TileStatus::WrongPlace, u'A', 1}},
                                 {{TileStatus::Correct, u'C', 0}}};
    data.keyboardTileDefinitions = {{TileStatus::Correct, u'C', 0}};
    data.collectionItemDetails = {{0, 1, false, 3}};
    data.secondChanceShowed = true;
    data.limitRow = 3;
    data.hardLevelFoundIndicies = std::vector<SavedFoundIndex>{{u'S', 0, 1}};

    auto read = GameLevelSaveData::FromJsonText(data.ToJsonText());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->boardTileDefinitions, data.boardTileDefinitions);
    EXPECT_EQ(read->keyboardTileDefinitions, data.keyboardTileDefinitions);
    EXPECT_EQ(read->collectionItemDetails, data.collectionItemDetails);
    // The details sit behind a pointer, so they are compared member by member; comparing the
    // pointers would compare addresses.
    ASSERT_NE(read->levelDetails, nullptr);
    EXPECT_EQ(read->levelDetails->step, 7);
    EXPECT_EQ(read->levelDetails->targetWord, u"CRANE");
    EXPECT_TRUE(read->levelDetails->isHardLevel);
    EXPECT_TRUE(read->secondChanceShowed);
    EXPECT_EQ(read->limitRow, 3);
    EXPECT_EQ(read->hardLevelFoundIndicies, data.hardLevelFoundIndicies);
}

TEST(GameLevelSaveDataTest, MissingMembersKeepTheConstructorsValuesAndBadTextFails) {
    // Unknown members are ignored and absent ones do not count as errors, so a partial record can
    // still be read.
    auto read = GameLevelSaveData::FromJsonText(R"({"secondChanceShowed":true,"extra":1})");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->secondChanceShowed);
    EXPECT_EQ(read->limitRow, 0);
    EXPECT_EQ(read->levelDetails, nullptr);
    EXPECT_EQ(GameLevelSaveData::FromJsonText(""), nullptr);
    EXPECT_THROW(GameLevelSaveData::FromJsonText("{not json"), std::runtime_error);
    // Well-formed JSON with an unusable value throws as well: a status given as text here, a
    // character of two letters below. This is stricter than LevelBase, which logs and keeps the
    // default.
    EXPECT_THROW(GameLevelSaveData::FromJsonText(R"({"boardTileDefinitions":[[{"status":"x"}]]})"),
                 std::runtime_error);
    EXPECT_THROW(GameLevelSaveData::FromJsonText(R"({"keyboardTileDefinitions":[{"character":"AB"}]})"),
                 std::runtime_error);
}

TEST(GameLevelSaveDataTest, TheKeyboardRecordKeepsALetterOnceItIsCorrect) {
    using TS = TileStatus;
    GameLevelSaveData record(nullptr);
    // Found elsewhere in two rows: kept once per row; then Correct, after which A is left alone.
    const std::vector<std::pair<TileDefinition, bool>> letters = {
        {{u'A', TS::WrongPlace, 1}, true}, {{u'A', TS::WrongPlace, 3}, true}, {{u'A', TS::Correct, 0}, true},
        {{u'A', TS::Correct, 4}, false},   {{u'A', TS::Wrong, 0}, false},     {{u'B', TS::Wrong, 2}, true},
        {{u'B', TS::Wrong, 2}, true},
    };
    for (const auto& [tile, appended] : letters)
        EXPECT_EQ(record.RecordKeyboardLetter(tile), appended) << tile.index;
    // Three records for A and two for B. The repeated B has the same index and is still appended,
    // so only an earlier Correct blocks a letter.
    EXPECT_EQ(record.keyboardTileDefinitions.size(), 5u);
}

// Without padding, 1/12 and 11/2 would both read 2025112, and 1/11 and 11/1 both 2025111, so two
// days would share one save. Two digits for month and day prevent that.
TEST(DailySaveIdTest, DatesThatRunTogetherWithoutPaddingKeepApart) {
    EXPECT_EQ(DailySaveId(2025, 1, 12), "DailyLevelData.20250112");
    EXPECT_EQ(DailySaveId(2025, 11, 2), "DailyLevelData.20251102");
    EXPECT_NE(DailySaveId(2025, 1, 12), DailySaveId(2025, 11, 2));
    EXPECT_NE(DailySaveId(2025, 1, 11), DailySaveId(2025, 11, 1));
}

TEST(ScoreTest, FallsFromOneHundredToFiftyOverTheRows) {
    struct Case {
        int rows;
        std::vector<int> expected; // after 0, 1, 2, ... rows
    };
    // From the first row to the last the score falls in steps of 50 / (rows - 1), cut to whole
    // numbers: with 4 rows the step is 16.67, giving 100, 83, 66 and 50. Zero rows score 200,
    // counts beyond the last row stay at its value, and a single row stays at 100 without dividing
    // by zero.
    const std::vector<Case> cases = {
        {6, {200, 100, 90, 80, 70, 60, 50, 50}},
        {4, {200, 100, 83, 66, 50, 50}},
        {5, {200, 100, 87, 75, 62, 50, 50}},
        {1, {200, 100, 100}},
    };
    for (const auto& c : cases)
        for (std::size_t n = 0; n < c.expected.size(); ++n)
            EXPECT_EQ(ScoreForRows(static_cast<int>(n), c.rows), c.expected[n])
                << c.rows << " rows, after " << n;
}

TEST(ScoreTest, PiggyGemsAreComputedInSinglePrecision) {
    EXPECT_DOUBLE_EQ(PiggyGemForScore(90, 10.0f), 9.0);
    EXPECT_DOUBLE_EQ(PiggyGemForScore(70, 25.0f), 17.5);
    // 15 percent of 83 is 12.45, which a float cannot hold exactly; widened to double it shows as
    // 12.4499998. Computing in double would miss this value, so the type used in the sum must not
    // change.
    EXPECT_DOUBLE_EQ(PiggyGemForScore(83, 15.0f), 12.449999809265137);
}

} // namespace
} // namespace level
