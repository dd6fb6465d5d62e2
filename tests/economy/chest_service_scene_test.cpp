// The chest service finds a chest by its kind, changes its progress and opens it: the seeded choice
// of one reward set, granted, the progress back to 0 and the opening recorded in the profile.
#include <climits>

#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "economy/chests/ChestService.h"
#include "foundation/utils/SeededRandom.h"

namespace {

using economytest::CurrencyID;
using foundation::Reward;

// Writes `count` reward sets as JSON text. Set i holds 10 * i of currency type 0 and i of type 1,
// which the opening test reads back as gems and hints; the third set is 30 gems and 3 hints. No
// two sets are alike, so the amounts granted show which one was chosen.
std::string RewardSets(int count) {
    core::Json sets = core::Json::array();
    for (int i = 1; i <= count; ++i)
        sets.push_back({{"rewardDatas", core::Json::array({{{"currencyType", 0}, {"amount", 10 * i}},
                                                           {{"currencyType", 1}, {"amount", i}}})}});
    return core::WriteJson(sets);
}

class ChestTest : public economytest::EconomyRig {
protected:
    // Binds the settings, then the service, and resolves it. Call it once in a test, because each
    // call adds the bindings again. The definitions are a JSON array of chest kinds; a test passes
    // its own to leave one out or to add an unknown one.
    economy::ChestService& Chests(const std::string& definitions = R"([{"kind": "LevelChestData", "analyticsId": "Level_Chest"},
                                                                      {"kind": "StarChestData", "analyticsId": "Star_Chest"}])") {
        auto settings = std::make_shared<economy::ChestServiceSettings>();
        core::Populate(core::Json{{"chestDataBases", core::Json::parse(definitions)}}, *settings, "test");
        container->Bind<economy::ChestService::Settings>().FromInstance(settings);
        container->Bind<economy::ChestService>().AsSingle();
        return *container->Resolve<economy::ChestService>();
    }
    // The member's value is itself a string of JSON, so the settings object is written to text
    // before it goes into the configuration. Calling it again replaces what the chests read.
    void LevelChestSettings(int required, int sets) {
        PublishConfigs({{"LevelChestSettings", core::WriteJson(core::Json{
                                                   {"requiredAmount", required},
                                                   {"chestRewards", core::Json::parse(RewardSets(sets))}})}});
    }
};

TEST_F(ChestTest, AFullLevelChestOpensThroughTheServiceAndGrantsItsRewardSet) {
    LevelChestSettings(3, 4);
    // The number of earlier openings is the seed of the choice, so it is fixed before the chest is
    // opened.
    users->user->levelChestOpenCount = 6;
    auto& chests = Chests();
    auto level = chests.GetData<economy::LevelChestData>();
    ASSERT_NE(level, nullptr);
    // Three wins of 1 reach the required amount of 3 exactly, which is enough to be ready.
    for (int won = 0; won < 3; ++won) EXPECT_TRUE(chests.AddCurrency<economy::LevelChestData>(1));
    EXPECT_EQ(EconomyEvents().back().parameters["placement"], "chest_service");
    EXPECT_TRUE(level->IsReady());

    // The expected index comes from the same generator and seed as the service's choice, over the
    // 4 sets, so it lies from 0 to 3. Index 2 would mean 30 gems and 3 hints.
    const auto expected = static_cast<std::size_t>(foundation::SeededRandom(6).NextInt(0, 4));
    const auto opened = chests.OpenChest<economy::LevelChestData>();
    // Asserted because the lines below read the optional; an opening that grants nothing leaves it
    // empty.
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, level->GetChestSettings().chestRewards[expected]);
    const auto gems = static_cast<double>(opened->rewardDatas[0].amount);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), gems);
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), static_cast<double>(opened->rewardDatas[1].amount));
    EXPECT_EQ(Currency(CurrencyID::LevelChestID).Currency(), 0) << "progress back to 0";
    EXPECT_EQ(users->chestOpens, (std::vector<CurrencyID>{CurrencyID::LevelChestID}));
    EXPECT_EQ(EconomyEvents().back().parameters["placement"], "null") << "the reset has no placement";

    // Until the profile is fetched again the open count is the same: so is the set.
    chests.AddCurrency<economy::LevelChestData>(3);
    // The recording profile does not raise its open count, so the seed is still 6 and the second
    // opening, filled by one step of 3, gives an equal set.
    EXPECT_EQ(chests.OpenChest<economy::LevelChestData>(), opened);
}

TEST_F(ChestTest, TheSeededChoice) {
    LevelChestSettings(0, 1);
    auto level = Chests().GetData<economy::LevelChestData>();
    // With one set every seed must lead to index 0. The ends of the int range are included because
    // the absolute value of INT_MIN does not fit in an int and needs its own treatment when
    // seeding.
    for (int count : {0, 1, 17, INT_MAX, INT_MIN}) {
        users->user->levelChestOpenCount = count;
        EXPECT_EQ(level->GetCurrentRewards(*users), level->GetChestSettings().chestRewards[0])
            << "one set is granted at every opening, seed " << count;
    }
    // With a single set any two seeds would agree, so 50 sets are published before the two
    // extremes are compared. The chest already in hand has to pick up the new settings.
    LevelChestSettings(0, 50);
    users->user->levelChestOpenCount = INT_MIN;
    const auto lowest = level->GetCurrentRewards(*users);
    users->user->levelChestOpenCount = INT_MAX;
    EXPECT_EQ(level->GetCurrentRewards(*users), lowest) << "-2147483648 seeds as 2147483647";
}

TEST_F(ChestTest, AChestWithoutRewardSetsGrantsAndRecordsNothing) {
    // No configuration is published here, so the star chest works from its defaults: nothing
    // required, hence ready at once, and no reward sets.
    auto& chests = Chests();
    auto star = chests.GetData<economy::StarChestData>();
    EXPECT_TRUE(star->IsReady()) << "the default required amount is 0";
    EXPECT_EQ(star->GetStarChestSettings().starHitPoint, 4);
    chests.AddCurrency<economy::StarChestData>(2);
    // Started after the progress was added, so it covers the opening alone.
    core::LogCapture log;
    EXPECT_FALSE(chests.OpenChest<economy::StarChestData>());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "no reward set"));
    EXPECT_EQ(Currency(CurrencyID::StarChestID).Currency(), 2) << "the progress stays";
    EXPECT_TRUE(users->chestOpens.empty());
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 0);
}

TEST_F(ChestTest, AKindThatIsNotListedChangesNothingAndAMissingCurrencyIsAFailure) {
    auto& chests = Chests(R"([{"kind": "LevelChestData"}, {"kind": "GoldChest"}])");
    EXPECT_EQ(chests.ChestDataBases().size(), 1u) << "an unknown kind is left out";
    // True for a chest that is not listed, although nothing changes: the call had nothing to do,
    // which is not a failure. The balance of 0 below shows that neither 1 nor 5 arrived.
    EXPECT_TRUE(chests.AddCurrency<economy::StarChestData>(1));
    EXPECT_TRUE(chests.SetCurrency<economy::StarChestData>(5));
    EXPECT_EQ(Currency(CurrencyID::StarChestID).Currency(), 0);
    EXPECT_FALSE(chests.OpenChest<economy::StarChestData>());

    // GetData returns the service's own chest, so clearing its currency here is felt by the next
    // AddCurrency. This chest is listed, so being unable to store the progress is reported as
    // false and logged.
    chests.GetData<economy::LevelChestData>()->levelChestCurrencyScriptable = nullptr;
    core::LogCapture log;
    EXPECT_FALSE(chests.AddCurrency<economy::LevelChestData>(1));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "no progress currency"));
}

// Needs neither the rig nor a container. Serialize writes the authored settings as JSON text, and
// the test parses that text instead of comparing it, so spacing and key order do not matter.
TEST(ChestData, TheAuthoredSettingsCopyIsSerializedForTheRemoteConfiguration) {
    economy::StarChestData star;
    star.starChestSettings.requiredAmount = 9;
    star.starChestSettings.levelInterval = 2;
    star.Serialize();
    const auto json = core::Json::parse(star.jsonShowCase);
    EXPECT_EQ(json["requiredAmount"], 9);
    EXPECT_EQ(json["levelInterval"], 2);
}

} // namespace
