// Levels played in code through the level scene's stand-in board, keyboard and target-word row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/DailyLevel.h"
#include "level/LevelRig.h"

namespace leveltest {
namespace {

using ::testing::ElementsAre;
using TS = level::TileStatus;

// Fixture for the level tests. A test sets the words and level entries on the fakes, loads through
// the service, types rows with Guess and moves simulated time on with RunSeconds or RunFrames. It
// then reads the result from the board, keyboard and target row and from what the fakes recorded.
// The order matters: words and levels must be in place before the load, and time must run before
// anything that waits or is written at the end of a frame can be seen.
class LevelPlayTest : public LevelRig {
protected:
    void LoadCurrent() { Await(service->LoadCurrentLevel()); }

    // A set of one six-row level whose word walk hands out these targets, loaded and started.
    void PlayOneLevel(std::deque<std::u16string> targets) {
        // The targets go in before the load, because loading a plain level is what takes a word. A
        // second entry in the list serves a later load, such as the one after a skip.
        words->targets = std::move(targets);
        SetLevels({Entry(0)});
        LoadCurrent();
    }
    // The guess must differ from the target, or the first row would win and the other five would
    // be typed into a finished level. That is why the daily test whose word is PLUMB passes CRANE
    // instead.
    void MissEveryRow(const std::u16string& guess = u"PLUMB") {
        for (int i = 0; i < 6; ++i)
            Guess(guess);
    }
    // Past the 0.4 s wait, so the second-chance offer is open.
    void MissEveryRowUntilTheOffer(const std::u16string& guess = u"PLUMB") {
        // No time runs between the six guesses, so the wait starts with the last miss and 0.5 s is
        // enough to pass it.
        MissEveryRow(guess);
        RunSeconds(0.5);
    }

    // Statuses of every row published to the board, in order.
    void CaptureAnswers() {
        // Rows published before this call are not collected, so answers[0] is the first row after
        // it and not necessarily row one of the level.
        answerUpdates = SceneBus()->Subscribe<board::AnswerUpdateSignal>(
            [this](const board::AnswerUpdateSignal& s) { answers.push_back(s); });
    }
    // Reduces a published row to its statuses so that it can be compared in one expectation,
    // leaving out letters and positions.
    static std::vector<TS> Statuses(const board::AnswerUpdateSignal& s) {
        std::vector<TS> out;
        for (const auto& t : s.TileDefinitions)
            out.push_back(t.status);
        return out;
    }

    std::vector<board::AnswerUpdateSignal> answers;
    // Declared after the vector its callback writes to. Members are destroyed in reverse order, so
    // the subscription goes first.
    core::Subscription answerUpdates;
};

// The whole path of a normal win: two rows are published, the success animation runs, and then the
// popup, player counts, chest, analytics, game state and used word are each updated once.
TEST_F(LevelPlayTest, AWinOnTheSecondRowEndsTheLevelAndRecordsIt) {
    words->targets = {u"CRANE"};
    SetLevels({Entry(0), Entry(1)});
    LoadCurrent();
    ASSERT_NE(Handler(), nullptr);
    EXPECT_TRUE(Handler()->IsStarted());
    EXPECT_TRUE(scenes->activated);
    CaptureAnswers();

    Guess(u"SLATE");
    Guess(u"CRANE");
    // An ASSERT, because the lines below index both entries and would read past the end if a row
    // had not been published.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].CanMoveNextRow);
    EXPECT_FALSE(answers[1].CanMoveNextRow) << "the winning row ends the level";
    // SLATE against CRANE: A at index 2 and E at index 4 match in place, while S, L and T do not
    // occur in the target.
    EXPECT_THAT(Statuses(answers[0]), ElementsAre(TS::Wrong, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct));
    EXPECT_TRUE(TargetRow().IsCompleted());

    RunSeconds(1.0); // the row's success animation and the pause after it
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_FALSE(Keyboard().IsInteractable());
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultSuccess));
    EXPECT_EQ(popups->endGameService, service.get());
    // The step is the zero-based row, so a win on the second row is recorded as 1. A win on the
    // extra seventh row is recorded as 6.
    EXPECT_THAT(player->successSteps, ElementsAre(1));
    EXPECT_EQ(chests->added, 1);
    EXPECT_EQ(analytics->completed, 1);
    EXPECT_THAT(analytics->started, ElementsAre("First"));
    EXPECT_THAT(analytics->played, ElementsAre("Success"));
    EXPECT_EQ(game->states.back(), foundation::GameState::Won);
    EXPECT_EQ(words->savedAsUsed, 1);
    // The second row still earns the full 100. Row three of six earns 90 and the extra row 50, as
    // the tests further down show.
    EXPECT_EQ(service->CurrentLevel->Score(), 100);
    // A finished level leaves no saved game behind; otherwise the next load would resume a board
    // that is already won.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));
    EXPECT_EQ(Board().Rows()[1][0].status, TS::Correct);
}

// Follows the first loss through its two stages: while the offer is open the level is neither
// complete nor recorded as failed, and only the refusal turns it into a loss.
TEST_F(LevelPlayTest, TheFirstLossOffersASecondChanceAndDecliningLoses) {
    PlayOneLevel({u"CRANE"});
    MissEveryRow();
    // 0.3 s is short of the 0.4 s wait, and the further 0.2 s brings the total to 0.5 s, so the
    // two checks sit on either side of the moment the offer opens.
    RunSeconds(0.3);
    EXPECT_EQ(popups->secondChanceShown, 0) << "the offer waits 0.4 s";
    RunSeconds(0.2);
    EXPECT_EQ(popups->secondChanceShown, 1);
    // Saved games are written at the end of a frame, so one more frame runs before the record is
    // read.
    RunFrames(1);
    {
        auto saved = saves->GetSavedGame(DefaultLevel::FullTypeName);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->boardTileDefinitions.size(), 6u);
        // The flag stays false while the offer is merely open and turns true once it is accepted.
        // A record like this one, with six rows and no flag, is what a reload finds if the player
        // closes the level now.
        EXPECT_FALSE(saved->secondChanceShowed);
    }
    EXPECT_FALSE(Handler()->IsComplete());

    AnswerSecondChance(false);
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultFail));
    EXPECT_EQ(player->fails, 1);
    EXPECT_EQ(player->lastLosedLevel, 0);
    EXPECT_EQ(game->states.back(), foundation::GameState::Failed);
    // A lost level still has a score of 50, the same as a win on the extra row.
    EXPECT_EQ(service->CurrentLevel->Score(), 50);
    // Clearing the record is queued like a write, so the key is gone only after the frame has
    // ended.
    RunFrames(1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));
}

// Accepting must change three things together: the board gets a seventh row, the level's step
// count rises from 6 to 7, and the saved game remembers that the chance has been used.
TEST_F(LevelPlayTest, AcceptingTheSecondChanceAddsExactlyOneRow) {
    PlayOneLevel({u"CRANE", u"CRANE"});
    MissEveryRowUntilTheOffer();
    // Subscribing only now leaves the six missed rows out of the list, so whatever arrives next
    // comes from accepting the offer.
    CaptureAnswers();
    AnswerSecondChance(true);
    // The board first slides to the bottom (0.3 s), then adds the row.
    RunSeconds(0.4);
    // One update arrives although nothing was typed. It carries CanMoveNextRow as true, which lets
    // the board go on to the new row.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].CanMoveNextRow);
    EXPECT_EQ(Board().Rows().size(), 7u);
    // CurrentRow counts from zero, so 6 is the seventh row, while step below is the number of rows
    // allowed.
    EXPECT_EQ(Board().CurrentRow(), 6);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->step, 7);
    RunFrames(1);
    auto saved = saves->GetSavedGame(DefaultLevel::FullTypeName);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->secondChanceShowed);
    EXPECT_EQ(saved->levelDetails->step, 7);

    Guess(u"PLUMB"); // the extra row is lost too: no second offer
    // No time has run since the guess: with the chance used up, the loss is settled at once
    // instead of after the 0.4 s wait.
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_EQ(popups->secondChanceShown, 1);
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultFail));
}

// The extra row counts as a real win with the success popup, but with the lowest winning score in
// these tests.
TEST_F(LevelPlayTest, AWinOnTheExtraRowEarnsFifty) {
    PlayOneLevel({u"CRANE"});
    MissEveryRowUntilTheOffer();
    AnswerSecondChance(true);
    // The row is added only after the 0.3 s slide, so a guess typed earlier would have no row to
    // go into.
    RunSeconds(0.4);
    Guess(u"CRANE");
    RunSeconds(1.0);
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultSuccess));
    EXPECT_EQ(service->CurrentLevel->Score(), 50);
    EXPECT_THAT(player->successSteps, ElementsAre(6));
}

// A seventh guess in the gap between the last miss and the offer must change neither the step nor
// the saved rows. If it were counted, the record would hold more rows than the level allows.
TEST_F(LevelPlayTest, RowsTypedAfterTheLevelEndedAreNotScored) {
    PlayOneLevel({u"CRANE"});
    MissEveryRow();
    // Before the second-chance offer appears the keyboard is still open.
    Guess(u"PLUMB");
    EXPECT_EQ(Handler()->CurrentStep(), 6);
    RunSeconds(0.5);
    // Gives a wrongly queued write the chance to land, so that the size check below would notice a
    // seventh row.
    RunFrames(1);
    EXPECT_EQ(saves->GetSavedGame(DefaultLevel::FullTypeName)->boardTileDefinitions.size(), 6u);
}

// The pending wait must end together with its handler. If it ran on, it would open the offer or an
// end popup for a level that is no longer loaded.
TEST_F(LevelPlayTest, LeavingDuringTheWaitBeforeTheOfferEndsTheWaitQuietly) {
    PlayOneLevel({u"CRANE"});
    MissEveryRow();
    Await(service->UnloadCurrentLevel()); // the handler goes before its 0.4 s have passed
    // Runs well past the 0.4 s, so a wait that had survived the unload would have fired by now.
    RunSeconds(1.0);
    EXPECT_EQ(popups->secondChanceShown, 0);
    EXPECT_TRUE(popups->endGame.empty());
}

// A skip has two parts: the level completes within the signal itself, and the reload with its
// transition follows as time runs.
TEST_F(LevelPlayTest, SkipEndsTheLevelAndReloadsItOnceWithTheNextWord) {
    PlayOneLevel({u"CRANE", u"SLATE"});
    Guess(u"PLUMB");
    RunFrames(1);
    // Makes sure a saved game exists before the skip, since the later check that it is gone would
    // otherwise prove nothing.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));
    auto* first = Handler();
    // Fired twice on purpose. The second signal finds the level already complete, so the counts of
    // resets, used words and plays below stay at one.
    SceneBus()->Fire(board::BoosterCompletedSignal{board::BoosterType::Skip});
    SceneBus()->Fire(board::BoosterCompletedSignal{board::BoosterType::Skip});
    // Checked before any frame runs, which shows that completion does not wait for the reload.
    EXPECT_TRUE(first->IsComplete());
    EXPECT_THAT(analytics->played, ElementsAre("Skip"));
    EXPECT_EQ(game->states.back(), foundation::GameState::Skipped);
    // The skipped word is also recorded as used, and the word state is reset once, so that the
    // reload moves on to SLATE.
    EXPECT_EQ(words->resets, 1);
    EXPECT_EQ(words->savedAsUsed, 1);
    RunFrames(1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));

    // Leaves time for the transition to show, the old scene to unload, the new one to load and the
    // transition to hide again.
    RunSeconds(0.5);
    RunFrames(20);
    EXPECT_EQ(scenes->unloads.size(), 1u);
    // Two loads in total: the first start and the one reload. A second signal that got through
    // would have raised both this and the unload count.
    EXPECT_EQ(scenes->loads.size(), 2u);
    EXPECT_EQ(popups->transitionShown, 1);
    EXPECT_EQ(popups->transitionHidden, 1);
    ASSERT_NE(Handler(), nullptr);
    EXPECT_NE(Handler(), first);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"SLATE");
    EXPECT_EQ(player->levelIndex, 0) << "a skip keeps the level number";
    EXPECT_THAT(analytics->started, ElementsAre("First", "First")) << "the skipped word is not resumed";
}

// CRANE and OTHER are both on offer, so the target after the second load tells whether the game
// was resumed: a new game would play OTHER, the saved one brings CRANE back.
TEST_F(LevelPlayTest, LeavingAndComingBackResumesTheSavedGame) {
    PlayOneLevel({u"CRANE", u"OTHER"});
    Guess(u"SPOIL");
    // CRONE against CRANE matches at indexes 0, 1, 3 and 4 and misses only at 2. SPOIL shares no
    // letter with the target, so it gives absent keys such as S.
    Guess(u"CRONE");
    // The record must be on disk before the unload, since the second load rebuilds the board, the
    // target row and the key colours from it.
    RunFrames(1);
    Await(service->UnloadCurrentLevel());
    ASSERT_EQ(Handler(), nullptr);

    LoadCurrent();
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"CRANE");
    EXPECT_EQ(Handler()->CurrentStep(), 2);
    EXPECT_THAT(analytics->started, ElementsAre("First", "Continue"));
    EXPECT_EQ(Board().CurrentRow(), 2);
    EXPECT_EQ(Board().Rows()[1][0].status, TS::Correct);
    // Correct letters of the saved rows are shown again, and the keys keep their colours.
    EXPECT_EQ(TargetRow().Cells()[0].status, TS::Correct);
    EXPECT_EQ(TargetRow().Cells()[4].status, TS::Correct);
    EXPECT_EQ(TargetRow().Cells()[1].status, TS::Correct);
    // The third letter was never guessed, so its cell stays empty after the resume instead of
    // giving the answer away.
    EXPECT_EQ(TargetRow().Cells()[2].status, TS::None);
    EXPECT_EQ(Keyboard().KeyStatus(u'S'), TS::Wrong);
    EXPECT_EQ(Keyboard().KeyStatus(u'C'), TS::Correct);
    // The tries of the earlier session are counted too, so leaving and returning does not win back
    // any rows.
    EXPECT_EQ(Handler()->TryCount(), 2);

    Guess(u"CRANE");
    RunSeconds(1.0);
    EXPECT_EQ(service->CurrentLevel->Score(), 90) << "a win on row 3 of 6";
}

// Closing the level must not be a way around a loss: six missed rows with an unanswered offer are
// booked as a failure at the next load, which then starts afresh.
TEST_F(LevelPlayTest, ClosingWhileTheSecondChanceIsOfferedCountsAsALoss) {
    // The second CRANE is for the new game that the reload starts, because the lost one is not
    // resumed.
    PlayOneLevel({u"CRANE", u"CRANE"});
    MissEveryRowUntilTheOffer();
    RunFrames(1);
    Await(service->UnloadCurrentLevel());

    LoadCurrent();
    EXPECT_EQ(player->fails, 1);
    EXPECT_EQ(player->lastLosedLevel, 0) << "recorded as any lost level is";
    EXPECT_EQ(Handler()->CurrentStep(), 0) << "a new game of the same level";
    EXPECT_EQ(Board().CurrentRow(), 0);
    // The old record is removed at the end of the frame. Were it to stay, each further load would
    // count the same loss again.
    RunFrames(1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SavedKey(DefaultLevel::FullTypeName)));
}

// Unlike closing during the offer, closing after accepting it is no loss: the six rows come back
// together with the seventh, and the offer does not.
TEST_F(LevelPlayTest, ClosingAfterAcceptingTheSecondChanceResumesWithTheExtraRow) {
    PlayOneLevel({u"CRANE"});
    MissEveryRowUntilTheOffer();
    AnswerSecondChance(true);
    RunSeconds(0.4);
    Await(service->UnloadCurrentLevel());

    LoadCurrent();
    EXPECT_EQ(player->fails, 0);
    // Six rows are played and the step limit below is 7, so exactly one row is left to type.
    EXPECT_EQ(Handler()->CurrentStep(), 6);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->step, 7);
    Guess(u"PLUMB");
    EXPECT_TRUE(Handler()->IsComplete()) << "no further offer";
    // Still the one offer from before the unload; the flag in the saved game keeps the resumed
    // level from making another.
    EXPECT_EQ(popups->secondChanceShown, 1);
}

// A saved game that cannot be parsed is logged and treated as if there were none, so the level
// stays playable.
TEST_F(LevelPlayTest, AnUnreadableSavedGameStartsANewGame) {
    words->targets = {u"CRANE"};
    SetLevels({Entry(0)});
    engine::PlayerPrefs::SetString(SavedKey(DefaultLevel::FullTypeName), "{not json");
    // Created before the load, because the message is logged while loading.
    core::LogCapture log;
    LoadCurrent();
    EXPECT_TRUE(log.Contains("LevelSaveSystem: "));
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(Handler()->CurrentStep(), 0);
    Guess(u"SLATE");
    RunFrames(1);
    // One row, not an error: the new game's first write has replaced the unreadable text under the
    // same key.
    EXPECT_EQ(saves->GetSavedGame(DefaultLevel::FullTypeName)->boardTileDefinitions.size(), 1u);
}

// The used word has to come from the level being played and not from the walk, which has already
// moved on. Otherwise OTHER would be marked as used without having been played and CRANE could
// come up again.
TEST_F(LevelPlayTest, AResumedLevelThatIsWonCountsItsOwnWordAsUsed) {
    PlayOneLevel({u"CRANE", u"OTHER"});
    Guess(u"SPOIL");
    RunFrames(1);
    Await(service->UnloadCurrentLevel());
    LoadCurrent(); // the walk hands out OTHER while the saved game brings CRANE back
    ASSERT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"CRANE");
    Guess(u"CRANE");
    RunSeconds(1.0);
    EXPECT_THAT(words->usedWords, ElementsAre(u"CRANE"));
}

// The word passes two losing moments, the sixth miss and the missed extra row, but must enter the
// used list once.
TEST_F(LevelPlayTest, AFirstLossAndTheExtraRowRecordTheWordOnce) {
    PlayOneLevel({u"CRANE"});
    MissEveryRowUntilTheOffer();
    AnswerSecondChance(true);
    RunSeconds(0.4);
    Guess(u"PLUMB");
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_THAT(words->usedWords, ElementsAre(u"CRANE"));
}

// Typing, recording, colouring and scoring hang on the same input, so none of them may rely on
// being called first. Here the handler is moved behind the others and the outcome has to match the
// usual order.
TEST_F(LevelPlayTest, AGuessIsScoredWhicheverOrderItsReceiversJoinedIn) {
    PlayOneLevel({u"CRANE"});
    // The handler subscribes again, now after the input recorder, board and keyboard.
    auto& handlerObject = Handler()->HandlerGameObject();
    handlerObject.SetActive(false);
    handlerObject.SetActive(true);
    CaptureAnswers();
    Guess(u"SLATE");
    Guess(u"CRANE");
    ASSERT_EQ(answers.size(), 2u);
    // The same statuses for SLATE against CRANE as in the plain two-row win, which is the point of
    // the comparison.
    EXPECT_THAT(Statuses(answers[0]), ElementsAre(TS::Wrong, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct));
    RunSeconds(1.0);
    EXPECT_TRUE(Handler()->IsComplete());
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultSuccess));
    EXPECT_EQ(Board().Rows()[0][0].character, u'S');
    EXPECT_EQ(Board().Rows()[1][4].status, TS::Correct);
    EXPECT_EQ(Keyboard().KeyStatus(u'L'), TS::Wrong);
    EXPECT_TRUE(TargetRow().IsCompleted());
}

// One guess scored against one target, with the expected status of each tile from left to right.
struct CheckCase {
    const char16_t* target;
    const char16_t* guess;
    std::vector<TS> expected;
};

// The cases centre on repeated letters: a letter is marked no more often than the target holds it,
// and places that match exactly are served first. EERIE against STEEL marks the first two E as
// misplaced and the last as wrong, since STEEL has only two. EERIE against THREE gives one E to
// the exact match at the end and one to the first tile, so the second E is wrong.
TEST_F(LevelPlayTest, RowsAreScoredLetterByLetter) {
    const std::vector<CheckCase> cases = {
        {u"STEEL", u"EERIE", {TS::WrongPlace, TS::WrongPlace, TS::Wrong, TS::Wrong, TS::Wrong}},
        {u"ABBEY", u"BOBBY", {TS::WrongPlace, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct}},
        {u"LLAMA", u"HELLO", {TS::Wrong, TS::Wrong, TS::WrongPlace, TS::WrongPlace, TS::Wrong}},
        {u"THREE", u"EERIE", {TS::WrongPlace, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct}},
    };
    // Ten rows, so that the four misses of the table do not use up the level and bring on the
    // second-chance offer.
    SetLevels({Entry(0, 5, 10)});
    LoadCurrent();
    CaptureAnswers();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Replacing the target between rows lets one running level score all the cases without a
        // reload.
        Handler()->OverwriteTargetWord(cases[i].target);
        Guess(cases[i].guess);
        ASSERT_EQ(answers.size(), i + 1);
        EXPECT_EQ(Statuses(answers[i]), cases[i].expected) << level::ToUtf8(cases[i].guess);
    }
}

// CAROM repeats the C that CRONE already found. The record must not grow a second entry for it,
// though the board part still keeps both rows.
TEST_F(LevelPlayTest, TheKeyboardRecordKeepsOneCorrectEntryPerLetter) {
    PlayOneLevel({u"CRANE"});
    Guess(u"CRONE");
    Guess(u"CAROM"); // C correct again, A and R elsewhere
    RunFrames(1);
    auto saved = saves->GetSavedGame(DefaultLevel::FullTypeName);
    int correctC = 0;
    for (const auto& t : saved->keyboardTileDefinitions)
        if (t.character == u'C') ++correctC;
    EXPECT_EQ(correctC, 1);
    EXPECT_EQ(saved->boardTileDefinitions.size(), 2u);
}

// An assisted level starts without a target and picks one when the first row is entered, using
// that row as its starting point.
TEST_F(LevelPlayTest, AnAssistedLevelChoosesItsTargetFromTheFirstGuess) {
    // The last argument is an assisted percentage of zero, which the load replaces with 80, as the
    // two checks below show.
    SetLevels({Entry(0, 5, 6, true, 0.0f)});
    LoadCurrent();
    EXPECT_FLOAT_EQ(service->CurrentLevel->LevelBase()->AssistedPercent, 80.0f);
    ASSERT_FALSE(words->calls.empty());
    EXPECT_FLOAT_EQ(words->calls.back().second, 80.0f);
    // No word yet: anything that reads the target before the first guess must cope with an empty
    // one.
    EXPECT_TRUE(service->CurrentLevel->LevelDetails()->targetWord.empty());
    CaptureAnswers();
    Guess(u"SLANT");
    EXPECT_THAT(words->assistedFrom, ElementsAre(u"SLANT"));
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"SLATE");
    // The row is scored against the word just chosen. SLANT against SLATE: S, L and A match, N is
    // absent, and T sits at index 4 instead of 3.
    EXPECT_THAT(Statuses(answers[0]),
                ElementsAre(TS::Correct, TS::Correct, TS::Correct, TS::Wrong, TS::WrongPlace));
}

// On a hard level the target stays open while the first rows are answered by the escaping word.
// Once its row limit is reached the word is fixed, and that same row is scored in the ordinary
// way.
TEST_F(LevelPlayTest, AHardLevelEscapesUntilItsRowLimitThenScoresNormally) {
    std::vector<std::shared_ptr<level::LevelBase>> entries;
    for (int i = 0; i <= 10; ++i)
        entries.push_back(Entry(i));
    SetLevels(entries);
    // Index 10 is the last of the eleven entries, and with the default settings of the rig it is
    // played as a hard level.
    player->levelIndex = 10;
    LoadCurrent();
    EXPECT_TRUE(service->IsHardLevel);
    EXPECT_EQ(player->hardLevelIndex, 10);
    const auto& details = *service->CurrentLevel->LevelDetails();
    EXPECT_TRUE(details.isHardLevel);
    EXPECT_TRUE(details.targetWord.empty());
    ASSERT_NE(words->lastEscaping, nullptr);
    EXPECT_EQ(words->lastEscaping->initCalls, 1);
    CaptureAnswers();

    Guess(u"GHOST"); // rows 1 and 2 escape, whatever is typed
    Guess(u"CRANE");
    // GHOST later becomes the target, yet here it is answered as entirely wrong, because the
    // statuses come from the escape and not from a comparison.
    EXPECT_THAT(Statuses(answers[0]), ElementsAre(TS::Wrong, TS::Wrong, TS::Wrong, TS::Wrong, TS::Wrong));
    RunFrames(1);
    {
        auto saved = saves->GetSavedGame(DefaultLevel::FullTypeName);
        // An ASSERT, since the next line dereferences the optional. The escape's findings and its
        // row limit are saved so that a resumed level can carry on with the same answers.
        ASSERT_TRUE(saved->hardLevelFoundIndicies.has_value());
        EXPECT_EQ(saved->hardLevelFoundIndicies->size(), 2u);
        EXPECT_EQ(saved->limitRow, 3);
    }
    Guess(u"GHOST"); // row 3: the escape ends and the row is scored against the fixed word
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"GHOST");
    EXPECT_THAT(Statuses(answers[2]),
                ElementsAre(TS::Correct, TS::Correct, TS::Correct, TS::Correct, TS::Correct));
    RunSeconds(1.0);
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DefaultSuccess));
}

// When the set has no entry for the level number, a level is made up on the spot instead of the
// load failing.
TEST_F(LevelPlayTest, ALevelNumberPastTheSetPlaysTheStandByLevel) {
    std::vector<std::shared_ptr<level::LevelBase>> entries;
    // The set's own levels have four letters and five rows, so the five letters and six rows
    // expected below cannot come from one of them.
    for (int i = 0; i <= 9; ++i)
        entries.push_back(Entry(i, 4, 5));
    SetLevels(entries);
    player->levelIndex = 10;
    // Moves hard levels out of reach; index 10 would otherwise be played as one, as in the test
    // above.
    config->values.hardLevelUnlock = 100;
    LoadCurrent();
    // A copy of the shared pointer, so the first level's data can still be compared after its
    // level has been unloaded.
    const auto first = service->CurrentLevel->LevelBase();
    EXPECT_EQ(first->Order, 999);
    EXPECT_EQ(first->LetterCount, 5);
    EXPECT_EQ(first->MaxStep, 6);
    // Only the length can be checked, because the id is made anew for each load, as the last
    // expectation shows.
    EXPECT_EQ(first->Id.size(), 36u);
    Await(service->UnloadCurrentLevel());
    LoadCurrent();
    EXPECT_NE(service->CurrentLevel->LevelBase()->Id, first->Id);
}

// The reload itself does not choose the next level. The win has already raised the player's level
// number, and the reload plays whatever that number points to.
TEST_F(LevelPlayTest, WinningRaisesTheLevelNumberSoTheReloadBringsTheNextLevel) {
    words->targets = {u"CRANE", u"SLATE"};
    // The second entry has four letters, which makes it easy to tell from the first after the
    // reload.
    SetLevels({Entry(0), Entry(1, 4, 6)});
    LoadCurrent();
    Guess(u"CRANE");
    RunSeconds(1.0);
    Await(service->ReloadLevelAsync(true));
    EXPECT_EQ(service->CurrentLevel->LevelBase()->Order, 1);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->letterCount, 4);
    EXPECT_TRUE(analytics->interstitials.empty()) << "retry ads are off by default";
}

// Same helpers under a suite name of its own. Daily levels are loaded by date instead of by level
// number.
class DailyLevelTest : public LevelPlayTest {};

// A daily win is kept apart from the numbered levels: it writes the month's progress and sends
// analytics, but adds no success step, no chest and no lost level.
TEST_F(DailyLevelTest, ADailyWinSetsTheDayBitAndTouchesNoNumberedLevelCounts) {
    words->daily[{2025, 1, 12}] = u"PLUMB";
    // Progress is one number per month, stored under its first day, with one bit per day. 0b11
    // means that days 1 and 2 are already won.
    player->dailyProgress["2025/01/01"] = 0b11;
    SetLevels({Entry(0)});
    Await(service->LoadDailyLevel(2025, 1, 12, true));
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->letterCount, 5);
    // A daily level already has a saved game right after loading, before any row is typed.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SavedKey("DailyLevelData.20250112")));
    EXPECT_EQ(static_cast<DailyLevelHandler*>(Handler())->Title(), u"Jan 12th");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Korvel.LevelData.DailyLevel.2025.1.12.en"));

    Guess(u"PLUMB");
    RunSeconds(1.0);
    EXPECT_THAT(popups->endGame, ElementsAre(EndGamePopupKind::DailySuccess));
    ASSERT_EQ(player->dailyWrites.size(), 1u);
    // Day 12 is bit 11, so 3 | 2048 gives 2051. The bits of the earlier days must survive the
    // write.
    EXPECT_EQ(std::get<2>(player->dailyWrites[0]), 0b11 | (1 << 11));
    EXPECT_TRUE(player->successSteps.empty());
    EXPECT_EQ(chests->added, 0);
    EXPECT_EQ(player->lastLosedLevel, -1);
    EXPECT_THAT(analytics->played, ElementsAre("Success"));
}

// No word is set for this date, so the service supplies a fallback, and the letter count follows
// from it instead of the usual five.
TEST_F(DailyLevelTest, AFallbackDailyWordPlaysWithSixLetters) {
    SetLevels({});
    Await(service->LoadDailyLevel(2025, 3, 2, false));
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->letterCount, 6);
    EXPECT_EQ(static_cast<DailyLevelHandler*>(Handler())->Title(), u"Mar 2th");
}

// The word of the day is stored with the first start. Changing the source afterwards must not swap
// the target under a player who comes back to the same day.
TEST_F(DailyLevelTest, TheDayWordIsFixedByTheFirstStartUntilThePlayEnds) {
    words->daily[{2025, 11, 2}] = u"PLUMB";
    SetLevels({});
    Await(service->LoadDailyLevel(2025, 11, 2, true));
    Await(service->UnloadCurrentLevel());
    words->daily[{2025, 11, 2}] = u"OTHER";
    Await(service->LoadDailyLevel(2025, 11, 2, true));
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"PLUMB");
}

// Without zero padding both dates would run together as 2025112 and share one record. Padded, they
// are 20250112 and 20251102.
TEST_F(DailyLevelTest, TwelfthOfJanuaryAndSecondOfNovemberKeepSeparateGames) {
    words->daily[{2025, 1, 12}] = u"PLUMB";
    words->daily[{2025, 11, 2}] = u"CRANE";
    SetLevels({});
    Await(service->LoadDailyLevel(2025, 1, 12, true));
    Guess(u"SLATE");
    RunFrames(1);
    Await(service->UnloadCurrentLevel());

    Await(service->LoadDailyLevel(2025, 11, 2, true));
    EXPECT_EQ(service->CurrentLevel->LevelDetails()->targetWord, u"CRANE");
    // No rows played: the SLATE typed on the January level has not leaked into the November one.
    EXPECT_EQ(Handler()->CurrentStep(), 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SavedKey("DailyLevelData.20250112")));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SavedKey("DailyLevelData.20251102")));
}

// As on numbered levels, an unanswered offer is lost when the level is closed and the next load
// starts anew, but the player's failure count stays untouched.
TEST_F(DailyLevelTest, ADailyGameLostWhileTheOfferWasOpenReportsNoFailure) {
    words->daily[{2025, 1, 12}] = u"PLUMB";
    SetLevels({});
    Await(service->LoadDailyLevel(2025, 1, 12, true));
    // CRANE is passed because the default PLUMB is the word of this day and would win on the first
    // row.
    MissEveryRowUntilTheOffer(u"CRANE");
    RunFrames(1);
    Await(service->UnloadCurrentLevel());
    Await(service->LoadDailyLevel(2025, 1, 12, true));
    EXPECT_EQ(player->fails, 0);
    EXPECT_EQ(Handler()->CurrentStep(), 0);
}

} // namespace
} // namespace leveltest
