// The handler base: one ending per level, try counts, booster counters and strings, level-start
// popups, the test level, and the retry ad of a reload.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/LevelRig.h"

namespace leveltest {
namespace {

using ::testing::ElementsAre;

class LevelHandlerTest : public LevelRig {
protected:
    // The base must run first, as the rest of the rig is set up there. The new value is in place
    // before any load and lies far above 12, the highest level index used in this fixture.
    void SetUp() override {
        LevelRig::SetUp();
        config->values.hardLevelUnlock = 1000;
    }
    void LoadCurrent() { Await(service->LoadCurrentLevel()); }
};

TEST_F(LevelHandlerTest, ALevelEndsOnceAQuitIgnoresLaterEndings) {
    SetLevels({Entry(0)});
    LoadCurrent();
    auto* handler = Handler();
    // The first ending wins: the success and the skip that follow add no event, no second word
    // reset and no success step.
    handler->QuitLevel();
    handler->CompleteLevel(true);
    handler->SkipLevel();
    EXPECT_THAT(analytics->played, ElementsAre("Quit"));
    EXPECT_EQ(words->resets, 1);
    EXPECT_EQ(game->states.back(), foundation::GameState::Playing) << "a quit leaves the game state";
    EXPECT_TRUE(player->successSteps.empty());
}

// The count lives in preferences under the level's order and locale, so it survives the unload:
// the first load makes it 1, the second 2. Entries 0 to 12 are published so that index 12 exists.
TEST_F(LevelHandlerTest, EveryStartOfALevelAddsToItsTryCount) {
    std::vector<std::shared_ptr<level::LevelBase>> entries;
    for (int i = 0; i <= 12; ++i)
        entries.push_back(Entry(i));
    SetLevels(entries);
    player->levelIndex = 12;
    LoadCurrent();
    Await(service->UnloadCurrentLevel());
    LoadCurrent();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.LevelData.DefaultLevel.12.en"), 2);
    EXPECT_EQ(Handler()->TryCount(), 2);
    EXPECT_EQ(analytics->properties["current_level"], "12");
    EXPECT_FALSE(Handler()->GameRoundId().empty());
}

TEST_F(LevelHandlerTest, BoostersAndHintsUsedAreCountedAndReported) {
    SetLevels({Entry(0)});
    LoadCurrent();
    SceneBus()->Fire(board::BoosterActivatedSignal{board::BoosterType::Hammer});
    SceneBus()->Fire(board::BoosterActivatedSignal{board::BoosterType::Hammer});
    SceneBus()->Fire(board::BoosterActivatedSignal{board::BoosterType::Hint});
    // Together with the Hint activation above this adds 1, not 2, to the first number of the
    // string.
    SceneBus()->Fire(board::OnHintUsedSignal{});
    // Value 9 changes none of the five numbers.
    SceneBus()->Fire(board::BoosterActivatedSignal{static_cast<board::BoosterType>(9)});
    EXPECT_EQ(Handler()->GetBoosterStringForLevel(), "1,0,2,0,0");
    // Balances are cut to whole numbers, not rounded, so 3.9 is reported as 3.
    player->boosters = {3.9, 0, 1, 0, 2};
    EXPECT_EQ(Handler()->GetBoosterStringForAvailable(), "3,0,1,0,2");
    player->hasUser = false;
    EXPECT_EQ(Handler()->GetBoosterStringForLevel(), "");
    EXPECT_EQ(Handler()->GetBoosterStringForAvailable(), "");
}

// The streak is sent before the player record is raised: it reads 4 in the analytics while the win
// already makes it 5. Swapping those two steps would report 5.
TEST_F(LevelHandlerTest, EndAnalyticsCarryTheStreaksFromBeforeTheResult) {
    words->targets = {u"CRANE"};
    SetLevels({Entry(0)});
    player->winStreak = 4;
    LoadCurrent();
    Guess(u"CRANE");
    RunSeconds(1.0);
    EXPECT_EQ(analytics->properties["win_streak"], "4");
    EXPECT_EQ(player->winStreak, 5);
}

// The first load only counts as a start; the reload is the second and begins the sequence. The
// third start is refused because of the player's index, so the total stays at 1.
TEST_F(LevelHandlerTest, LevelStartPopupsWaitForTheSecondStartOfTheSession) {
    config->values.showPopupAtLevelStart = true;
    SetLevels({Entry(1)});
    player->levelIndex = 1;
    LoadCurrent();
    EXPECT_EQ(popups->levelStartSequences, 0);
    Await(service->ReloadLevelAsync(false));
    EXPECT_EQ(popups->levelStartSequences, 1);

    player->levelIndex = 0; // below the unlock level
    Await(service->ReloadLevelAsync(false));
    EXPECT_EQ(popups->levelStartSequences, 1);
}

TEST_F(LevelHandlerTest, AReloadShowsTheRetryAdOnlyWhenNoAdWasShown) {
    config->values.hasAdOnRetryButton = true;
    SetLevels({Entry(0)});
    LoadCurrent();
    Await(service->ReloadLevelAsync(true));
    EXPECT_THAT(analytics->interstitials, ElementsAre("LevelStartInterstitial.LevelRetry"));
    // The flag must be read before the load clears it: the second reload sees true and skips the
    // ad, and afterwards the flag is false again.
    service->CurrentLevel->SetDidShowAds(true);
    Await(service->ReloadLevelAsync(true));
    EXPECT_EQ(analytics->interstitials.size(), 1u);
    EXPECT_FALSE(service->CurrentLevel->didShowAds()) << "cleared at every load";
}

// Runs without any published entry, since the level is made directly by the service. A first-guess
// win scores 200, as in the score table for zero rows.
TEST_F(LevelHandlerTest, ATestLevelScoresWithoutAnEndPopup) {
    words->targets = {u"CRANE"};
    SetLevels({});
    service->CreateDummyLevel(LevelType::Test, 1, 5, 6, false);
    Await(service->LoadLevel(service->CurrentLevel, nullptr));
    ASSERT_NE(dynamic_cast<TestLevelHandler*>(Handler()), nullptr);
    Guess(u"CRANE");
    RunSeconds(1.0);
    EXPECT_EQ(service->CurrentLevel->Score(), 200);
    EXPECT_TRUE(popups->endGame.empty());
    // The key has the same form as a default level's try count, with its own type name in it.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Korvel.LevelData.TestLevel.0.en"));
}

TEST_F(LevelHandlerTest, LevelSetEntriesOfOtherTypesAreNotPlayable) {
    // Entry makes default levels only, so the type is changed afterwards, before the set is
    // published.
    auto tutorial = Entry(1);
    tutorial->LevelType = LevelType::Tutorial;
    auto daily = Entry(2);
    daily->LevelType = LevelType::Daily;
    // Must exist before SetLevels, because the entries are checked and logged during that call.
    // Two of the three entries remain, and the rejected one does not stop the set from counting as
    // initialised.
    core::LogCapture log;
    SetLevels({Entry(0), tutorial, daily});
    EXPECT_EQ(service->Levels().size(), 2u);
    EXPECT_TRUE(log.Contains("Level " + tutorial->Id + " has a wrong level type!"));
    EXPECT_TRUE(service->IsLevelDataInitialized);
}

// Six misses fill the six rows, the half second brings the ending to the second-chance question,
// and the refusal makes the loss final. levelIndex has not moved, so the reload returns to order
// 0; the second word is there for that new load.
TEST_F(LevelHandlerTest, ALossOfADefaultLevelReloadsTheSameLevel) {
    words->targets = {u"CRANE", u"SLATE"};
    SetLevels({Entry(0), Entry(1)});
    LoadCurrent();
    for (int i = 0; i < 6; ++i)
        Guess(u"PLUMB");
    RunSeconds(0.5);
    AnswerSecondChance(false);
    Await(service->ReloadLevelAsync(false));
    EXPECT_EQ(service->CurrentLevel->LevelBase()->Order, 0);
    EXPECT_EQ(player->lastLosedLevel, 0);
}

class NoPopupsTest : public LevelRig {
protected:
    // Done in the constructor because googletest runs it before SetUp, where the flag decides the
    // binding.
    NoPopupsTest() { withPopups = false; }
};

TEST_F(NoPopupsTest, WithoutPopupsTheFirstLossIsFinal) {
    words->targets = {u"CRANE"};
    SetLevels({Entry(0)});
    Await(service->LoadCurrentLevel());
    for (int i = 0; i < 6; ++i)
        Guess(u"PLUMB");
    // The last miss alone does not end the level; the ending comes within the next half second,
    // with no second-chance answer given.
    EXPECT_FALSE(Handler()->IsComplete());
    RunSeconds(0.5);
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_EQ(player->fails, 1);
    // The saved level is looked up one frame after the ending, and by then its key is gone.
    RunFrames(1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));
}

} // namespace
} // namespace leveltest
