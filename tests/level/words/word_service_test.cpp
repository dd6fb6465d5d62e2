/*
 * Checks how WordService chooses answer words: a seeded walk through sublists, an assisted pick by
 * letter distance, the daily word, the memory of used words and a dictionary that follows the
 * language. A test fills the word data and the fakes first, then calls Make(), which builds and
 * initializes a service over them. The position of the walk lives in the progress fake, so its
 * fields tell whether a pick advanced the walk, and a second service over the same fake continues
 * there. The dictionary is filled during later frames, so the loop must run before a word is
 * valid.
 */
#include <set>

#include <gtest/gtest.h>

#include "board/TargetWordDemonstrator.h"
#include "core/di/Inject.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/loop/FrameLoop.h"
#include "engine/random/Random.h"
#include "foundation/utils/CollectionHelpers.h"
#include "level/words/WordService.h"
#include "level/words/WordTestFakes.h"
#include "support/TempFolder.h"

namespace {
using level::WordService;
using Words = std::vector<std::u16string>;
using namespace wordtest;

// Takes the list by value, so the shared constants keep their order. Expectations built with it
// move along with foundation::Shuffle; a changed order shows in the pinned test, which spells its
// words out.
Words Shuffled(Words words, std::int32_t seed) {
    foundation::Shuffle(words, seed);
    return words;
}

struct WordServiceTest : ::testing::Test {
    engine::FrameLoop loop;
    std::shared_ptr<FakeProgressData> data = std::make_shared<FakeProgressData>();
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    std::shared_ptr<FakeLocale> locale = std::make_shared<FakeLocale>();
    std::shared_ptr<FakeDaily> daily = std::make_shared<FakeDaily>();
    std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    WordService::Settings settings;

    // Draws from engine::Random repeat from run to run.
    void SetUp() override { engine::Random::InitState(1234); }

    // The order of calls matters: the first entry serves languages that have no word data of their
    // own.
    void AddWordData(level::WordData wordData) {
        settings.wordDataList.push_back(std::make_shared<const level::WordData>(std::move(wordData)));
    }

    // Initialize runs at once and reads the fakes as they stand, so seed, flag, locale code and
    // used words must be set before. A second call over the same data plays the part of a restart.
    std::unique_ptr<WordService> Make() {
        auto service = std::make_unique<WordService>(settings, data, config, locale, daily, user);
        service->Initialize();
        return service;
    }
};

const Words kS0 = {u"CRANE", u"PLAGE", u"ARBRE"};
const Words kS1 = {u"FLEUR", u"TIGRE", u"NUAGE"};

TEST_F(WordServiceTest, TheFirstSeedIsDrawnOncePerPlayer) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    auto service = Make();
    EXPECT_TRUE(data->decided);
    EXPECT_GE(data->seed, 0);
    EXPECT_LE(data->seed, 998);
    const auto seed = data->seed;
    // Moves the stored seed off the drawn value: the flag is set by now, so the second Initialize
    // must leave this number alone instead of drawing again.
    data->seed = seed + 5;
    auto again = Make();
    EXPECT_EQ(data->seed, seed + 5);
}

TEST_F(WordServiceTest, TheWalkTakesEachSublistInItsSeededOrderThenMovesOn) {
    AddWordData(MakeWordData("en", 5, {kS0, kS1}));
    data->decided = true;
    data->seed = 41;
    auto service = Make();

    Words picks;
    for (int i = 0; i < 9; ++i)
        picks.push_back(service->GetTargetWord(5, 0));

    // Nine picks make three passes of three words. The seed goes up by one per finished sublist:
    // index 0 uses 41, index 1 uses 42, and index 2 comes back to kS0 (2 modulo 2 is 0) with 43,
    // in a new order.
    const auto first = Shuffled(kS0, 41), second = Shuffled(kS1, 42), third = Shuffled(kS0, 43);
    Words expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), third.begin(), third.end());
    EXPECT_EQ(picks, expected);
    // Past the last sublist the index keeps growing; the sublist taken is the index modulo the count.
    EXPECT_EQ(data->sublist, 3);
    // Taking the last word of a pass already moves on: 41 plus three finished passes is 44, and
    // the position is back at 0 before another word is asked for.
    EXPECT_EQ(data->seed, 44);
    EXPECT_EQ(data->index, 0);
    EXPECT_EQ(service->TargetWord(), third.back());
}

TEST_F(WordServiceTest, TheSameSeedGivesTheSameWalkAndARestartContinuesIt) {
    AddWordData(MakeWordData("en", 5, {kS0, kS1}));
    data->decided = true;
    data->seed = 7;
    auto service = Make();
    Words firstRun;
    for (int i = 0; i < 4; ++i)
        firstRun.push_back(service->GetTargetWord(5, 0));
    service.reset();

    // A restart keeps the stored walk.
    auto restarted = Make();
    // Three picks used up the first sublist and the fourth began the second, so this must be the
    // second word of the second sublist.
    const auto fifth = restarted->GetTargetWord(5, 0);

    auto other = std::make_shared<FakeProgressData>();
    other->decided = true;
    other->seed = 7;
    WordService replay(settings, other, config, locale, daily, user);
    replay.Initialize();
    Words secondRun;
    for (int i = 0; i < 5; ++i)
        secondRun.push_back(replay.GetTargetWord(5, 0));

    firstRun.push_back(fifth);
    EXPECT_EQ(firstRun, secondRun);
    // Within one pass of a sublist no word comes twice.
    EXPECT_EQ(std::set<std::u16string>(firstRun.begin(), firstRun.begin() + 3).size(), 3u);
}

TEST_F(WordServiceTest, PinnedOrderOfTheSeededShuffle) {
    // Stored positions point into this order: it must never change between versions.
    AddWordData(MakeWordData("en", 5, {{u"AAAAA", u"BBBBB", u"CCCCC", u"DDDDD", u"EEEEE"}}));
    data->decided = true;
    data->seed = 3;
    auto service = Make();
    Words picks;
    for (int i = 0; i < 5; ++i)
        picks.push_back(service->GetTargetWord(5, 0));
    EXPECT_EQ(picks, Shuffled({u"AAAAA", u"BBBBB", u"CCCCC", u"DDDDD", u"EEEEE"}, 3));
    // The line above would follow a changed shuffle; this literal order for seed 3 would not.
    EXPECT_EQ(picks, (Words{u"EEEEE", u"AAAAA", u"DDDDD", u"CCCCC", u"BBBBB"}));
}

TEST_F(WordServiceTest, TheConfiguredListServesItsLetterCount) {
    auto wordData = MakeWordData("en", 5, {kS0});
    wordData.targetWordSets[0].targetWords.push_back({"rare", {{{u"QUIRK"}}}});
    AddWordData(std::move(wordData));
    data->decided = true;
    config->selection = {{"rare", 5}};
    auto service = Make();
    EXPECT_EQ(service->GetTargetWords(5), (Words{u"QUIRK"}));
    // The selection is looked up on the call, without a new service. An entry for six letters does
    // not apply to five, so the default list answers again, as it does with an empty selection.
    config->selection = {{"rare", 6}};
    EXPECT_EQ(service->GetTargetWords(5), kS0);
    config->selection = {};
    EXPECT_EQ(service->GetTargetWords(5), kS0);
}

TEST_F(WordServiceTest, NoAnswerListLeavesTheWalkAlone) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    data->decided = true;
    auto service = Make();
    core::LogCapture log;
    // No set has seven letters: the result is empty, and the failed request must not use up a
    // position of the walk.
    EXPECT_EQ(service->GetTargetWord(7, 0), u"");
    EXPECT_EQ(data->index, 0);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "7 letters"));
}

TEST_F(WordServiceTest, AnAssistedLevelMakesNoPickUntilTheFirstGuess) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    data->decided = true;
    auto service = Make();
    // A percentage above zero only prepares the level: it is remembered for GetAssistedTargetWord,
    // which needs the first guess to measure distances.
    EXPECT_EQ(service->GetTargetWord(5, 80), u"");
    EXPECT_EQ(data->index, 0);
    EXPECT_FLOAT_EQ(service->AssistedPercentage(), 80);
}

TEST_F(WordServiceTest, AssistedPickFollowsTheThreshold) {
    // Distances to CRANE: CRANK 1, CRANE 0, PLANT 3, BRINE 2, GRACE 2.
    const Words five = {u"CRANK", u"CRANE", u"PLANT", u"BRINE", u"GRACE"};
    auto wordData = MakeWordData("en", 5, {five});
    wordData.targetWordSets.push_back({4, {{"popular", {{{u"CHAR", u"CHAT"}}}}}});
    wordData.targetWordSets.push_back({6, {{"popular", {{{u"PLAGES", u"PLAGER"}}}}}});
    AddWordData(std::move(wordData));
    data->decided = true;
    auto service = Make();

    // For five letters, 100, 80 and 60 percent ask for a distance of at least 1, 2 and 3. The
    // lower-case guess in the first row must count as CRANE: compared letter by letter without
    // folding, the five words would all be 5 away and CRANK would win as the first.
    const struct {
        std::int32_t letters;
        float percent;
        const char16_t* guess;
        const char16_t* target;
    } cases[] = {
        {5, 80, u"crane", u"BRINE"},  // distance 1 is too close; the first of the smallest distance >= 2
        {5, 60, u"CRANE", u"PLANT"},  // at least 3
        {5, 100, u"CRANE", u"CRANK"}, // the guess itself (0) never
        {4, 100, u"CHAT", u"CHAT"},   // four letters: the guess itself is allowed
        {6, 100, u"PLAGES", u"PLAGES"}, {4, 80, u"CHAT", u"CHAR"},
    };
    for (const auto& c : cases) {
        // Sets letter count and percentage for the assisted pick that follows; its own result is
        // empty here.
        service->GetTargetWord(c.letters, c.percent);
        EXPECT_EQ(service->GetAssistedTargetWord(c.guess), c.target) << c.percent << " " << c.letters;
        EXPECT_EQ(service->TargetWord(), c.target);
    }
    EXPECT_EQ(data->index, 0); // none of these fell back to the walk

    // BRINE and GRACE are both 2 away, so with the first one used the pick passes to the next at
    // the same distance.
    data->used = {u"BRINE"};
    service->GetTargetWord(5, 80);
    EXPECT_EQ(service->GetAssistedTargetWord(u"CRANE"), u"GRACE");
}

TEST_F(WordServiceTest, AssistedPickFallsBackToTheWalkWhenNothingQualifies) {
    AddWordData(MakeWordData("en", 5, {{u"CRANK", u"CRANE"}}));
    data->decided = true;
    data->seed = 5;
    auto service = Make();
    service->GetTargetWord(5, 80);
    core::LogCapture log;
    const auto word = service->GetAssistedTargetWord(u"CRANE");
    // At 80 percent a distance of 2 is needed, but CRANK is 1 away and CRANE 0. The walk then
    // gives its first word and moves on by one.
    EXPECT_EQ(word, Shuffled({u"CRANK", u"CRANE"}, 5)[0]);
    EXPECT_EQ(data->index, 1);
    EXPECT_TRUE(log.Contains("Levenshtein distance  is 999 : Target word is "));
    // The answer is for whoever debugs, never in a player's default log.
    EXPECT_TRUE(log.Contains(core::LogSeverity::Debug, "Target word is "));
    // Contains is satisfied by one matching line, so the loop also makes sure that no second line
    // carries the answer at another severity.
    for (const auto& line : log.Lines()) {
        if (line.text.find("Target word is") != std::string::npos) {
            EXPECT_EQ(line.severity, core::LogSeverity::Debug) << line.text;
        }
    }
}

TEST_F(WordServiceTest, UsedWordsGrowToFiftyThenEmpty) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    data->decided = true;
    auto service = Make();
    service->SaveWordAsUsed(u""); // no word: nothing recorded
    EXPECT_TRUE(data->used.empty());

    for (int i = 0; i < 50; ++i) {
        // The walk has just three words, so the fifty entries hold repeats: duplicates are stored,
        // not merged. Saving also clears the current target.
        service->SaveWordAsUsed(service->GetTargetWord(5, 0));
        EXPECT_EQ(service->TargetWord(), u"");
    }
    EXPECT_EQ(data->used.size(), 50u);
    EXPECT_TRUE(service->HasUsed(data->used.front()));
    EXPECT_FALSE(service->HasUsed(u"crane"));
    // The fifty-first save empties the list and does not keep its own word either.
    service->SaveWordAsUsed(service->GetTargetWord(5, 0));
    EXPECT_TRUE(data->used.empty());

    service->GetTargetWord(5, 0);
    // Dropping the target without saving it records nothing.
    service->ResetTargetWord();
    EXPECT_EQ(service->TargetWord(), u"");
    EXPECT_TRUE(data->used.empty());
}

TEST_F(WordServiceTest, ALevelsOwnWordIsRecordedHoweverItWasChosen) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    data->decided = true;
    auto service = Make();
    // A level resumed from its saved game plays the saved word, while loading it had the walk hand out
    // the next one.
    const auto handedOut = service->GetTargetWord(5, 0);
    ASSERT_NE(handedOut, u"SAVED");
    // The argument is what gets recorded, not the service's current target; the word handed out
    // while loading stays unused, though the target is cleared.
    service->SaveWordAsUsed(u"SAVED");
    EXPECT_TRUE(service->HasUsed(u"SAVED"));
    EXPECT_FALSE(service->HasUsed(handedOut));
    EXPECT_EQ(service->TargetWord(), u"");

    // An assisted level resumed after a restart: the service picked nothing at all.
    auto restarted = Make();
    restarted->GetTargetWord(5, 80.0f);
    restarted->SaveWordAsUsed(u"OTHER");
    EXPECT_TRUE(restarted->HasUsed(u"OTHER"));
}

TEST_F(WordServiceTest, AnOverfullUsedListIsEmptiedAtStart) {
    AddWordData(MakeWordData("en", 5, {kS0}));
    data->decided = true;
    // One more than the fifty a running game allows. Initialize clears the whole list rather than
    // trimming it.
    data->used = Words(51, u"CRANE");
    auto service = Make();
    EXPECT_TRUE(data->used.empty());
}

TEST_F(WordServiceTest, TheDictionaryFollowsTheLanguage) {
    auto en = MakeWordData("en", 5, {kS0});
    auto fr = MakeWordData("fr", 5, {{u"\u00C9CRAN"}});
    AddWordData(std::move(en));
    AddWordData(std::move(fr));
    data->decided = true;
    locale->code = "fr";
    auto service = Make();
    EXPECT_FALSE(service->IsValid(u"\u00E9cran")); // not filled yet
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsValid(u"\u00E9cran"));
    EXPECT_EQ(service->CurrentWordData()->language, "fr");

    // A position planted to show that a change of language leaves the walk where it was.
    data->index = 2;
    locale->Change("ja"); // no word data of its own: the first language
    EXPECT_FALSE(service->IsValid(u"crane"));
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsValid(u"crane"));
    EXPECT_FALSE(service->IsValid(u"\u00C9CRAN"));
    EXPECT_EQ(service->CurrentWordData()->language, "en");
    EXPECT_EQ(data->index, 2);

    // Disposing must remove the locale handler, or a later change would still call into the
    // service.
    service->Dispose();
    EXPECT_FALSE(locale->changed.HasHandlers());
}

TEST_F(WordServiceTest, OnlyTheSelectedLanguageIsReadAndAnotherWhenThePlayerSwitches) {
    test::TempFolder folder;
    auto write = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(folder / (name + ".json"), text));
    };
    write("en", core::WriteJson(level::ToJson(MakeWordData("en", 5, {kS0}))));
    write("fr", core::WriteJson(level::ToJson(MakeWordData("fr", 5, {{u"\u00C9CRAN"}}))));
    // Broken on purpose: the settings accept it, since a file is parsed only when its language is
    // selected.
    write("de", "{ not json");
    core::LogCapture log;
    settings = WordService::Settings::Load(core::Json::parse(R"({"wordDataList": ["en", "fr", "de", "pt"]})"),
                                           folder.path());
    // A missing file is left out when the settings are read; nothing is parsed yet.
    ASSERT_EQ(settings.wordDataList.size(), 3u);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "pt.json"));
    for (const auto& entry : settings.wordDataList)
        EXPECT_FALSE(entry.IsLoaded()) << entry.language();

    data->decided = true;
    locale->code = "fr";
    auto service = Make();
    EXPECT_TRUE(settings.wordDataList[1].IsLoaded()); // the copy in the service shares what it read
    EXPECT_FALSE(settings.wordDataList[0].IsLoaded());
    EXPECT_FALSE(settings.wordDataList[2].IsLoaded());
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsValid(u"\u00E9cran"));

    locale->Change("en");
    // Read during the change itself, before a frame has run; only filling the dictionary takes
    // frames.
    EXPECT_TRUE(settings.wordDataList[0].IsLoaded());
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsValid(u"crane"));
    EXPECT_FALSE(service->IsValid(u"\u00C9CRAN"));

    // A language whose file turns out to be unreadable falls back to the first language.
    locale->Change("de");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "de.json"));
    EXPECT_EQ(service->CurrentWordData()->language, "en");
    // "en" was selected twice, by the change to it and as the fallback for "de".
    EXPECT_EQ(log.Count("Word data \"en\" loaded"), 1u); // read once, however often it is selected
}

TEST_F(WordServiceTest, WithoutAnyWordDataNothingIsPickedAndNothingBreaks) {
    core::LogCapture log;
    auto service = Make();
    EXPECT_EQ(service->CurrentWordData(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "no word data"));
    loop.RunFrames(3);
    EXPECT_FALSE(service->IsValid(u"CRANE"));
    EXPECT_EQ(service->GetTargetWord(5, 0), u"");
    // Switches to an assisted level, so that the next line reaches the assisted pick and its
    // fallback with no list at all.
    service->GetTargetWord(5, 80);
    EXPECT_EQ(service->GetAssistedTargetWord(u"CRANE"), u"");
    EXPECT_EQ(service->GetDailyTargetWordWithSeed(5, 3), u"");
    EXPECT_EQ(service->GetRandomWord(5), u"");
    FakeLevel level;
    board::TargetWordDemonstrator row(std::make_shared<core::SignalBus>());
    auto escaping = service->CreateEscapingWord(5, level, row);
    escaping->Init(u"", -1, std::nullopt);
    EXPECT_EQ(escaping->SetTargetWord(), u"");
    EXPECT_EQ(data->index, 0);
}

TEST_F(WordServiceTest, TheEscapingWordDrawsFromTheCurrentAnswersLessTheUsedOnes) {
    AddWordData(MakeWordData("en", 5, {kS0, kS1}));
    data->decided = true;
    // Leaves NUAGE as the single candidate across both sublists, so the result does not depend on
    // the random draw.
    data->used = {u"CRANE", u"PLAGE", u"ARBRE", u"FLEUR", u"TIGRE"};
    auto service = Make();
    FakeLevel level;
    board::TargetWordDemonstrator row(std::make_shared<core::SignalBus>());
    auto escaping = service->CreateEscapingWord(5, level, row);
    // The configuration carries no challenge pattern here, so the target comes at once.
    escaping->Init(u"", -1, std::nullopt);
    EXPECT_EQ(level.LevelDetails()->targetWord, u"NUAGE");
    EXPECT_EQ(row.LettersToFind(), u"NUAGE");
    EXPECT_EQ(escaping->Escape(u"CRANE", 1), std::nullopt);
}

struct DailyWordTest : WordServiceTest {
    std::unique_ptr<WordService> service;
    void SetUp() override {
        WordServiceTest::SetUp();
        AddWordData(MakeWordData("en", 5, {kS0}));
        data->decided = true;
        data->seed = 11;
        service = Make();
        // The keys count days from zero: 5 is the 6th of the month, 6 the 7th. The words are
        // lower-case here and come back in capitals.
        daily->month.dailyWords = {{5, {{"en", "plage"}}}, {6, {{"fr", "fleur"}, {"en", "tigre"}}}};
    }
    // The task must be complete on return, as no frame runs before Result() is read.
    std::u16string Daily(int year, int month, int day) {
        auto task = service->GetDailyTargetWord(year, month, day, 5);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(DailyWordTest, TheSeventhIsTheEntryOfDaySix) {
    EXPECT_EQ(Daily(2025, 3, 7), u"TIGRE");
    EXPECT_EQ(service->TargetWord(), u"TIGRE");
    // Only the code changes and no signal is fired: the daily lookup reads the language on the
    // call and finds it by name, not by its place in the entry.
    locale->code = "fr";
    EXPECT_EQ(Daily(2025, 3, 7), u"FLEUR");
    EXPECT_EQ(data->index, 0);
}

TEST_F(DailyWordTest, RandomSeedFallsBackToTheWalk) {
    core::LogCapture log;
    // The 9th would be key 8, which has no entry, so the walk serves and advances.
    EXPECT_EQ(Daily(2025, 3, 9), Shuffled(kS0, 11)[0]);
    EXPECT_EQ(data->index, 1);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning,
                             "Firebase daily word is not found! Will give random word.\n"));
}

TEST_F(DailyWordTest, SameSeedGivesEveryoneTheDateWord) {
    config->dailySeed = foundation::DailySeedType::Same;
    // Year in bits 0 to 11, month from bit 12, day from bit 16: 2025 + 12288 + 458752 = 473065.
    const std::int32_t seed = 2025 + 3 * 4096 + 7 * 65536;
    EXPECT_EQ(service->GenerateSeed(2025, 3, 7), seed);
    locale->code = "de"; // no word for this language on the 7th
    // The date seed shuffles the list on its own, leaving the stored seed and position of the walk
    // untouched.
    EXPECT_EQ(Daily(2025, 3, 7), Shuffled(kS0, seed)[0]);
    EXPECT_EQ(data->index, 0);
    EXPECT_EQ(data->seed, 11);
}

TEST_F(DailyWordTest, UniqueSeedMixesInTheUserId) {
    config->dailySeed = foundation::DailySeedType::Unique;
    const std::int32_t date = 2025 + 3 * 4096 + 7 * 65536;
    EXPECT_EQ(service->GenerateSeed(2025, 3, 7), date); // no profile yet
    // "a" 0x61 then "b" 0x62, least significant bit first: 1000 0110 01.
    user->id = "abXYZ";
    // The date fills bits 0 to 20, and ten bits of the id follow from bit 21. Ones at places 0, 5,
    // 6 and 9 of that row land on bits 21, 26, 27 and 30; XYZ no longer fits.
    EXPECT_EQ(service->GenerateSeed(2025, 3, 7), date | (1 << 21) | (1 << 26) | (1 << 27) | (1 << 30));
    // These arguments set all 21 date bits, the largest date part the layout can hold.
    EXPECT_GE(service->GenerateSeed(4095, 15, 31), 0); // bit 31 stays clear
}

} // namespace
