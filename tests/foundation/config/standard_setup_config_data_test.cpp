/*
 * Checks the main configuration record: its defaults, its nested records, its setters, the
 * creators that produce its text, and the entry shipped with the game. Nested records are stored
 * as JSON text and parsed when their getter is called, so a bad text shows up at the read and not
 * at loading. Parse and WithText build such entries for the tests. Several tests capture the log
 * as well, because unreadable text is reported there while the getter returns a fallback.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "board/boosters/BoosterDataCreators.h"
#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "foundation/config/DataCreator.h"
#include "foundation/config/StandardSetupConfigData.h"

using namespace foundation;

namespace {

// Callers pass valid outer JSON. Broken text belongs inside a nested member, where the record
// itself has to deal with it.
StandardSetupConfigData Parse(const std::string& text) {
    auto parsed = core::ParseJson(text);
    EXPECT_TRUE(parsed) << text;
    return core::FromJson<StandardSetupConfigData>(*parsed.value, "StandardSetupConfigData");
}

// The entry as the remote configuration sends it: each nested record is a JSON string.
std::string WithText(const std::string& key, const std::string& innerJson) {
    // The inner text is assigned as a string, not as parsed JSON, so writing the entry escapes it:
    // a key K with {"a":1} becomes {"K":"{\"a\":1}"}.
    core::Json entry = core::Json::object();
    entry[key] = innerJson;
    return core::WriteJson(entry);
}

} // namespace

TEST(StandardSetupConfigDataTest, EmptyEntryGivesTheBuiltInDefaults) {
    // The entry is read but names no member, so each value below is one the record already had
    // before reading.
    const auto data = Parse("{}");
    EXPECT_TRUE(data.HasAdOnLevelComplete());
    EXPECT_TRUE(data.HasAdOnRetryButton());
    EXPECT_FALSE(data.HasAdOnNewLine());
    EXPECT_EQ(data.ApplicationPauseAdWaitDuration(), 60);
    EXPECT_FALSE(data.EnableGarbageCollection());
    EXPECT_FALSE(data.EnableUnloadUnusedAsset());
    EXPECT_TRUE(data.UseServerTime());
    EXPECT_TRUE(data.IsDarkModeEnabled());
    EXPECT_EQ(data.MaxFailStreakForAssisted(), 3);
    EXPECT_FLOAT_EQ(data.AssistedAmountPerFail(), 5.0f);
    EXPECT_EQ(data.LevelFetchKey(), "main");
    EXPECT_EQ(data.DailyFetchKey(), "Daily/main");
    EXPECT_EQ(data.StoreFetchKey(), "StoreItems/main");
    EXPECT_EQ(data.SecondChanceGemAmount(), 40);
    EXPECT_EQ(data.EconomyType(), EconomyType::CurrencyBased);
    EXPECT_EQ(data.DailySeed(), DailySeedType::Random);
    EXPECT_EQ(data.DailyChallengePlayableAfterLevelCount(), 2);
    EXPECT_EQ(data.HighPriceMultiplyFactor(), 4);
    EXPECT_EQ(data.MinWinStreakForFlame(), 3);
    EXPECT_EQ(data.Topics(), "");
    EXPECT_EQ(data.UnsubscribeTopics(), "");
}

// An offline first start has no configuration at all: every reader must still get something usable.
TEST(StandardSetupConfigDataTest, EmptyTextsGiveUsableFallbacks) {
    // Built directly and not from JSON, so the nested texts are empty and each getter has to
    // supply its own fallback.
    const StandardSetupConfigData data;
    EXPECT_TRUE(data.TargetWordSet().empty());
    EXPECT_TRUE(data.HintButtonData().empty());
    EXPECT_EQ(data.PiggyBankSettings(), PiggyBankSettings{});
    EXPECT_TRUE(data.DailyChallengeClaimRewards().empty());
    EXPECT_TRUE(data.DailyChallengeDaysRequiredToWin().empty());
    // The other lists in this test fall back to empty; this one falls back to two product names.
    EXPECT_EQ(data.BundlePopupProductKeys(), (std::vector<std::string>{"starterPack", "bundlePack"}));

    const auto hard = data.HardLevelSettings();
    EXPECT_EQ(hard.hardLevelMinWinStreak, 3);
    EXPECT_EQ(hard.hardLevelInterval, 3);
    EXPECT_EQ(hard.hardLevelUnlock, 10);
    EXPECT_EQ(hard.minRow, 2);
    EXPECT_EQ(hard.maxRow, 4);
    EXPECT_EQ(hard.minStartingWordLimit, 300);
    EXPECT_EQ(hard.maxEscapeTry, 10);
    EXPECT_TRUE(hard.challangePatterns.empty());

    const auto star = data.StarChestSettings();
    EXPECT_EQ(star.unlockLevel, 4);
    EXPECT_EQ(star.levelInterval, 3);
    EXPECT_EQ(star.minStarCount, 1);
    EXPECT_EQ(star.maxStarCount, 2);
    EXPECT_EQ(star.starHitPoint, 4);
    EXPECT_EQ(data.LevelChestSettings().unlockLevel, 4);
    EXPECT_TRUE(data.FreeGemSettings().isOutlineActive);
    EXPECT_TRUE(data.StoreSettings().storeSections.empty());

    // The five boosters have different types, so each is cut down to the shared base and only the
    // common fields are compared. The extra field of the arrow booster is checked after the loop.
    for (const board::BoosterDataBase& b : {static_cast<board::BoosterDataBase>(data.HintBoosterData()),
                                            static_cast<board::BoosterDataBase>(data.HammerBoosterData()),
                                            static_cast<board::BoosterDataBase>(data.TargetBoosterData()),
                                            static_cast<board::BoosterDataBase>(data.SkipBoosterData()),
                                            static_cast<board::BoosterDataBase>(data.ArrowBoosterData())}) {
        EXPECT_EQ(b.unlockLevel, 0);
        EXPECT_EQ(b.oneBoosterPriceInGem, 40);
        EXPECT_EQ(b.initialValue, 0);
        EXPECT_EQ(b.freeBoosterAmountInOfferPopup, 1);
    }
    EXPECT_EQ(data.ArrowBoosterData().arrowCount, 3);
}

TEST(StandardSetupConfigDataTest, EnumerationsArriveAsNumbers) {
    const auto data = Parse(R"({"EconomyType": 1, "DailySeed": 2})");
    // The number is the enumerator's value, so renumbering the enumeration would change what
    // existing configurations mean.
    EXPECT_EQ(data.EconomyType(), EconomyType::RewardedBased);
    EXPECT_EQ(data.DailySeed(), DailySeedType::Unique);
}

TEST(StandardSetupConfigDataTest, TextMembersAreParsedAtEachReadIntoFreshCopies) {
    const auto data = Parse(WithText("HintBoosterData", R"({"oneBoosterPriceInGem": 25, "unlockLevel": 7})"));
    auto first = data.HintBoosterData();
    EXPECT_EQ(first.oneBoosterPriceInGem, 25);
    EXPECT_EQ(first.unlockLevel, 7);
    EXPECT_EQ(first.freeBoosterAmountInOfferPopup, 1); // absent from the text: the default
    // Changes the caller's copy only. The next call parses the stored text again and still gives
    // 25.
    first.oneBoosterPriceInGem = 999;
    EXPECT_EQ(data.HintBoosterData().oneBoosterPriceInGem, 25);
}

TEST(StandardSetupConfigDataTest, BundleKeysFallBackOnlyWhenNothingIsConfigured) {
    // An empty text and a JSON null both count as nothing configured and give the two default
    // names. An empty list is a real setting and stays empty, so a configuration can ask for no
    // bundles at all.
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"starterPack", "bundlePack"}},
        {"null", {"starterPack", "bundlePack"}},
        {"[]", {}},
        {R"(["a"])", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(WithText("BundlePopupProductKeys", c.text)).BundlePopupProductKeys(), c.expected)
            << c.text;
}

TEST(StandardSetupConfigDataTest, UnreadableTextLogsAndFallsBack) {
    core::LogCapture log;
    // The outer entry is valid and loads normally; only the inner text is broken.
    const auto data = Parse(WithText("PiggyBankSettings", "{not json"));
    EXPECT_EQ(data.PiggyBankSettings(), PiggyBankSettings{});
    // The warning names both the record and the member, which is what leads a reader of the log to
    // the bad text.
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "StandardSetupConfigData.PiggyBankSettings"));

    // This text is valid JSON of the wrong kind, an object where a list is expected. It must end
    // in the same empty fallback as unreadable text.
    const auto wrongShape = Parse(WithText("TargetWordSet", R"({"id": "popular"})"));
    EXPECT_TRUE(wrongShape.TargetWordSet().empty());
}

TEST(StandardSetupConfigDataTest, NestedRecordsReadEveryField) {
    const auto data =
        Parse(WithText("StarChestSettings",
                       R"({"id":"s","unlockLevel":6,"requiredAmount":9,"levelInterval":5,"starHitPoint":2,
            "chestRewards":[{"rewardDatas":[{"currencyType":6,"amount":3},{"currencyType":0,"amount":40}]}]})"));
    const auto star = data.StarChestSettings();
    EXPECT_EQ(star.id, "s");
    EXPECT_EQ(star.unlockLevel, 6);
    EXPECT_EQ(star.requiredAmount, 9);
    EXPECT_EQ(star.levelInterval, 5);
    // The text leaves this member out, so it keeps its default while its neighbours are read.
    EXPECT_EQ(star.minStarCount, 1);
    EXPECT_EQ(star.starHitPoint, 2);
    ASSERT_EQ(star.chestRewards.size(), 1u);
    ASSERT_EQ(star.chestRewards[0].rewardDatas.size(), 2u);
    // Currency 6 in the text is the hammer, so these numbers are part of the configuration format.
    EXPECT_EQ(star.chestRewards[0].rewardDatas[0].currencyType, CurrencyID::HammerID);
    EXPECT_EQ(star.chestRewards[0].rewardDatas[1].amount, 40u);
}

TEST(StandardSetupConfigDataTest, SettersStoreTextThatReadsBack) {
    core::LogCapture log;
    // No nested text is set yet, so what the getters return below can only come from the setters.
    StandardSetupConfigData data;
    HardLevelSettings hard;
    hard.maxRow = 5;
    hard.challangePatterns.push_back(
        {{{3, FoundIndexState::False}, {1, FoundIndexState::WrongPlacement}, {1, FoundIndexState::True}}});
    data.SetHardLevelSettings(hard);
    // The setter turns the record into text and the getter parses it again, so equality covers the
    // nested pattern list and its enumerators too.
    EXPECT_EQ(data.HardLevelSettings(), hard);
    EXPECT_TRUE(log.Contains("Data injected to Framework Settings."));

    data.SetTargetWordSet({{"rare", 6}, {"popular", 5}});
    // The entries come back in the order they were given.
    EXPECT_EQ(data.TargetWordSet(), (std::vector<TargetWordSetSelection>{{"rare", 6}, {"popular", 5}}));

    board::ArrowBoosterData arrow;
    arrow.arrowCount = 5;
    data.SetArrowBoosterData(arrow);
    EXPECT_EQ(data.ArrowBoosterData().arrowCount, 5);

    // The whole record survives its own JSON form (CopyFrom and the load log use it).
    const auto copy = core::FromJson<StandardSetupConfigData>(ToJson(data), "copy");
    // Here the nested texts go through JSON a second time, as strings inside the outer record, and
    // must still parse afterwards.
    EXPECT_EQ(copy.HardLevelSettings(), hard);
    EXPECT_EQ(copy.ArrowBoosterData().arrowCount, 5);
}

TEST(StandardSetupConfigDataTest, ChallengePatternExpandsAndPrints) {
    // Expanding repeats each state by its count: two False, no True and one WrongPlacement make
    // three states.
    ChallangePattern pattern{
        {{2, FoundIndexState::False}, {0, FoundIndexState::True}, {1, FoundIndexState::WrongPlacement}}};
    EXPECT_EQ(pattern.States(), (std::vector<FoundIndexState>{FoundIndexState::False, FoundIndexState::False,
                                                              FoundIndexState::WrongPlacement}));
    // A part with count 0 adds no state but is still printed, and the closing comma and space
    // belong to the result.
    EXPECT_EQ(pattern.ToString(),
              "state: False, count: 2, state: True, count: 0, state: WrongPlacement, count: 1, ");
}

TEST(StandardSetupConfigDataTest, DataCreatorsWriteTheTextTheRecordReads) {
    // A creator holds an editable record and writes it to jsonShowCase. Serialize has to follow
    // the edits, since the text is made from the record as it stands at that moment.
    PiggyBankDataCreator piggyCreator;
    piggyCreator.piggyBankSettings.maxGemToCap = 900;
    piggyCreator.Serialize();
    board::ArrowBoosterDataCreator arrowCreator;
    arrowCreator.Serialize();
    // Nothing was edited, so this is the default booster, with the base fields written before the
    // arrow count.
    EXPECT_EQ(arrowCreator.jsonShowCase, R"({"unlockLevel":0,"oneBoosterPriceInGem":40,"initialValue":0,)"
                                         R"("freeBoosterAmountInOfferPopup":1,"arrowCount":3})");
    board::HintButtonDataCreator hintCreator;
    hintCreator.hintButtonDataList = {{0, "SubBoardHint", 30, 10}};
    hintCreator.Serialize();

    core::Json entry = core::Json::object();
    // The texts are stored as strings, the same form WithText builds, so the creators' output can
    // be pasted into a configuration entry unchanged.
    entry["PiggyBankSettings"] = piggyCreator.jsonShowCase;
    entry["HintButtonData"] = hintCreator.jsonShowCase;
    entry["ArrowBoosterData"] = arrowCreator.jsonShowCase;
    const auto data = core::FromJson<StandardSetupConfigData>(entry, "entry");
    EXPECT_EQ(data.PiggyBankSettings().maxGemToCap, 900);
    EXPECT_EQ(data.HintButtonData(), hintCreator.hintButtonDataList);
    EXPECT_EQ(data.ArrowBoosterData(), board::ArrowBoosterData{});
}

// The shipped configuration must read without a single warning and give playable values.
TEST(StandardSetupConfigDataTest, ShippedEntryIsCompleteAndPlayable) {
    std::ifstream file(std::string(PELLUM_CONTENT_DIR) + "/remote-config.json");
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = core::ParseJson(text.str());
    ASSERT_TRUE(parsed);
    // Refers into the parsed document, which therefore has to stay alive to the end of the test.
    const core::Json& entry = (*parsed.value)["StandardSetupConfigData"];

    // Every member the record writes is present in the shipped entry.
    const core::Json all = ToJson(StandardSetupConfigData{});
    // A default record is enough to list the names, since members are written even when unset.
    // Adding a member to the record makes this loop fail until the shipped file has it too.
    for (auto it = all.begin(); it != all.end(); ++it)
        EXPECT_TRUE(entry.contains(it.key())) << it.key();

    // Capturing starts before the entry is read and stays on through the getters, because that is
    // when nested texts are parsed. The results thrown away further down are read only for the
    // warnings they might log.
    core::LogCapture log;
    const auto data = core::FromJson<StandardSetupConfigData>(entry, "StandardSetupConfigData");
    EXPECT_FALSE(data.TargetWordSet().empty());
    EXPECT_FALSE(data.HintButtonData().empty());
    EXPECT_GT(data.PiggyBankSettings().maxGemToCap, 0);
    const auto hard = data.HardLevelSettings();
    ASSERT_FALSE(hard.challangePatterns.empty());
    // The counts in each shipped pattern have to add up to five, as in 3 + 1 + 1.
    for (const auto& pattern : hard.challangePatterns)
        EXPECT_EQ(pattern.States().size(), 5u) << pattern.ToString();
    // The rows must differ, so equal bounds fail as well as reversed ones.
    EXPECT_LT(hard.minRow, hard.maxRow);
    EXPECT_FALSE(data.StarChestSettings().chestRewards.empty());
    EXPECT_FALSE(data.LevelChestSettings().chestRewards.empty());
    EXPECT_FALSE(data.StoreSettings().storeSections.empty());
    EXPECT_FALSE(data.DailyChallengeClaimRewards().empty());
    (void)data.FreeGemSettings();
    (void)data.BundlePopupSettings();
    (void)data.ArrowBoosterData();
    // Comes last, after the getters have run, and prints the text of each warning so that the bad
    // member can be found.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.severity, core::LogSeverity::Warning) << line.text;
}
