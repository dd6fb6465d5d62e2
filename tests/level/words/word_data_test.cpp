/*
 * Takes word data through its whole life: read from JSON and written back, searched by letter
 * count and ID, filled from word lists, cleaned, and folded to simpler characters. Most tests
 * change one WordData step by step, so an expectation often depends on the calls before it and the
 * steps cannot be reordered freely. Word lists are handed over as a pointer to their JSON text,
 * with null for a missing file. Log captures are opened before the calls whose messages are
 * checked.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "level/words/WordData.h"
#include "level/words/WordDataCreators.h"
#include "support/TempFolder.h"

namespace {
using level::WordData;
using Words = std::vector<std::u16string>;

// Several tests count on this file's content: its five dictionary words, CHAT as the four-letter
// word, and a five-letter set with the lists "popular" and "rare" in that order.
std::filesystem::path Fixture() {
    return std::filesystem::path(PELLUM_TEST_DATA_DIR) / "level/words/data/words_fixture.json";
}

TEST(WordDataTest, ReadsTheFileByFieldNames) {
    const auto data = level::LoadWordData(Fixture());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->language, "fr");
    EXPECT_EQ(data->popularitySublistLength, 250);
    EXPECT_EQ(data->dictionary, (Words{u"CRANE", u"\u00C9CRAN", u"PLAGE", u"ARBRE", u"CHAT"}));
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(data->targetWordSets.size(), 2u);
    const auto& five = data->targetWordSets[0];
    EXPECT_EQ(five.letterCount, 5);
    ASSERT_EQ(five.targetWords.size(), 2u);
    EXPECT_EQ(five.targetWords[0].ID, "popular");
    ASSERT_EQ(five.targetWords[0].popularitySubLists.size(), 2u);
    EXPECT_EQ(five.targetWords[0].popularitySubLists[0].words, (Words{u"\u00C9CRAN", u"PLAGE"}));
    EXPECT_EQ(five.targetWords[1].popularitySubLists[0].words, (Words{u"CRANE"}));

    // What is written reads back the same.
    const auto again = level::WordDataFromJson(level::ToJson(*data));
    EXPECT_EQ(again.dictionary, data->dictionary);
    EXPECT_EQ(again.targetWordSets[0].targetWords[1].ID, "rare");
}

TEST(WordDataTest, BadFilesGiveNothingAndBadMembersKeepDefaults) {
    test::TempFolder folder;
    core::LogCapture log;
    EXPECT_FALSE(level::LoadWordData(folder.path() / "missing.json"));
    const auto broken = folder.path() / "broken.json";
    ASSERT_TRUE(engine::Files::WriteAtomic(broken, "{\"language\": \"en\", "));
    EXPECT_FALSE(level::LoadWordData(broken));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "broken.json"));

    // Each member falls back on its own. One wrong element drops the whole list, so "A" is lost
    // along with the 5, and the sublist length stays at its default of 500.
    const auto data = level::WordDataFromJson(
        core::Json::parse(R"({"language": 3, "dictionary": ["A", 5], "popularitySublistLength": "x"})"));
    EXPECT_EQ(data.language, "");
    EXPECT_TRUE(data.dictionary.empty());
    EXPECT_EQ(data.popularitySublistLength, 500);
}

TEST(WordDataTest, AnswerListsByLetterCountAndId) {
    const auto data = *level::LoadWordData(Fixture());
    const auto* five = data.GetTargetWordSetsWithLetterCount(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(WordData::GetTargetWordsByID(*five, "rare")->ID, "rare");
    // An ID that the set does not have gives the "popular" list, not null. A letter count without
    // a set does give null, as checked below.
    EXPECT_EQ(WordData::GetTargetWordsByID(*five, "common")->ID, "popular");
    EXPECT_EQ(data.GetTargetWordSetsWithLetterCount(6), nullptr);
    // The pick is random, so it can be checked only because CHAT is the one candidate with four
    // letters. With no candidate the result is an empty string.
    EXPECT_EQ(data.GetRandomWordWithLetter(4), u"CHAT");
    EXPECT_EQ(data.GetRandomWordWithLetter(7), u"");
}

TEST(WordDataTest, SetTargetWordBuildsAndReplacesLists) {
    WordData data;
    const std::string file = R"(["crane", "plage", "chat", "arbre", "écran"])";
    // "chat" is dropped for its length and the other four are upper-cased in file order. Slices of
    // 2 then give CRANE, PLAGE and ARBRE, ÉCRAN.
    data.SetTargetWord(&file, 5, "popular", 2);
    ASSERT_EQ(data.targetWordSets.size(), 1u);
    const auto& lists = data.targetWordSets[0].targetWords;
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].popularitySubLists.size(), 2u);
    EXPECT_EQ(lists[0].popularitySubLists[0].words, (Words{u"CRANE", u"PLAGE"}));
    EXPECT_EQ(lists[0].popularitySubLists[1].words, (Words{u"ARBRE", u"\u00C9CRAN"}));

    const std::string other = R"(["fleur"])";
    // A new ID adds a second list to the same five-letter set. The known ID in the next call
    // replaces its list in place: "popular" stays at index 0 and goes from two sublists to one.
    data.SetTargetWord(&other, 5, "rare", 2);
    data.SetTargetWord(&other, 5, "popular", 2);
    ASSERT_EQ(data.targetWordSets[0].targetWords.size(), 2u);
    EXPECT_EQ(data.targetWordSets[0].targetWords[0].popularitySubLists.size(), 1u);
    EXPECT_EQ(data.targetWordSets[0].targetWords[0].popularitySubLists[0].words, (Words{u"FLEUR"}));

    core::LogCapture log;
    // Without a text the call only warns; the list set before must survive, which the FLEUR check
    // below shows.
    data.SetTargetWord(nullptr, 5, "popular", 2);
    EXPECT_TRUE(
        log.Contains(core::LogSeverity::Warning, "Target Words Data  is Empty ! Please attach an JSON !"));
    EXPECT_EQ(data.targetWordSets[0].targetWords[0].popularitySubLists[0].words, (Words{u"FLEUR"}));
}

TEST(WordDataTest, SetDictionaryKeepsOneLengthUpperCased) {
    WordData data;
    data.dictionary = {u"OLD"};
    const std::string file = R"(["crane", "cat", "plages", "écran"])";
    // With false the new words replace the old ones, so OLD disappears. With true, in the next
    // call, CAT is added behind the words already there.
    data.SetDictionary(&file, 5, false);
    EXPECT_EQ(data.dictionary, (Words{u"CRANE", u"\u00C9CRAN"}));
    data.SetDictionary(&file, 3, true);
    EXPECT_EQ(data.dictionary, (Words{u"CRANE", u"\u00C9CRAN", u"CAT"}));

    // A missing or broken file keeps what is there.
    const std::string broken = "[\"crane\", ";
    data.SetDictionary(&broken, 5, false);
    data.SetDictionary(nullptr, 5, false);
    EXPECT_EQ(data.dictionary.size(), 3u);
}

TEST(WordDataTest, SplittingKeepsOrderAndAShortLastSlice) {
    const auto slices = WordData::SplitWordsToSublists({u"A", u"B", u"C", u"D", u"E"}, 2);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[2].words, (Words{u"E"}));
    EXPECT_TRUE(WordData::SplitWordsToSublists({}, 2).empty());
    // A slice length of 0 puts all words into one slice, so a bad setting neither loses words nor
    // fails.
    EXPECT_EQ(WordData::SplitWordsToSublists({u"A", u"B"}, 0).size(), 1u);
}

TEST(WordDataTest, CleaningOperations) {
    auto data = *level::LoadWordData(Fixture());
    core::LogCapture log;
    const std::string bad = R"(["PLAGE"])";
    // Taking PLAGE out leaves ÉCRAN alone in the first sublist, and the unmatched-word steps below
    // need it there.
    data.FilterBadWords(&bad);
    EXPECT_EQ(data.targetWordSets[0].targetWords[0].popularitySubLists[0].words, (Words{u"\u00C9CRAN"}));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "PLAGE Removed from dictionary!"));

    data.dictionary = {u"CRANE", u"ARBRE", u"CHAT"};
    // This call only reports. It has to come before the removal, after which ÉCRAN would no longer
    // be there to report.
    data.ShowUnmatchingWords();
    // The literal is split because a hex escape takes in every hex digit that follows: the C of
    // CRAN would become part of \x89.
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "\xC3\x89"
                                                       "CRAN has not found in dictionary!"));
    data.RemoveUnmatchingWords();
    // The sublist is emptied but stays in place, so the indices of the other sublists do not
    // shift.
    EXPECT_TRUE(data.targetWordSets[0].targetWords[0].popularitySubLists[0].words.empty());
    EXPECT_EQ(data.targetWordSets[0].targetWords[1].popularitySubLists[0].words, (Words{u"CRANE"}));

    // ARBRE is still in the answer lists because the dictionary set above contains it; otherwise
    // the removal would have taken it.
    data.FindWordOnWordLists(u"ARBRE");
    EXPECT_TRUE(log.Contains("ARBRE found in sublist 1"));

    // Of CRANE, ARBRE and CHAT only ARBRE comes back: the given word and the word of another
    // length are left out.
    EXPECT_EQ(data.GetWordsFromDictionary({u"CRANE"}), (Words{u"ARBRE"}));
    data.FilterLetters(4);
    EXPECT_EQ(data.dictionary, (Words{u"CHAT"}));
}

TEST(WordDataTest, FilterListFoldsCharacters) {
    Words list = {u"\u0131STANBUL", u"K\u00EDRA", u"\u015EEK", u"ABC"};
    // Each comma-separated group names the replacement, then after the colon the characters it
    // replaces, so ı and í both become I. The empty group, the one without a replacement and the
    // one without characters change nothing.
    WordData::FilterList("I:\u0131\u00ED,,S:\u015F\u015E,:X,Y:", list);
    EXPECT_EQ(list, (Words{u"ISTANBUL", u"KIRA", u"SEK", u"ABC"}));

    WordData data;
    data.dictionary = {u"\u0131K"};
    data.targetWordSets.push_back({2, {{"popular", {{{u"K\u0131"}}}}}});
    // The dictionary and the answers are folded by the same pattern; if only one were, answers
    // would stop matching the dictionary.
    data.FilterWordsWithPattern("I:\u0131");
    EXPECT_EQ(data.dictionary, (Words{u"IK"}));
    EXPECT_EQ(data.targetWordSets[0].targetWords[0].popularitySubLists[0].words, (Words{u"KI"}));
}

TEST(WordDataTest, CreatorsWriteConfigurationTexts) {
    level::TargetWordSetDataCreator creator;
    creator.targetWordSets = {{"popular", 5}, {"rare", 6}};
    creator.Serialize();
    // Compared as exact text, so member order and the lack of spaces count too.
    EXPECT_EQ(creator.jsonShowCase, R"([{"id":"popular","letterCount":5},{"id":"rare","letterCount":6}])");

    level::HardLevelDataCreator hard;
    // No field is set first, so the values read back below are the creator's defaults.
    hard.Serialize();
    const auto json = core::Json::parse(hard.jsonShowCase);
    EXPECT_EQ(json["hardLevelUnlock"], 10);
    EXPECT_EQ(json["maxEscapeTry"], 10);
}

} // namespace
