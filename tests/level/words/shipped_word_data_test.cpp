// The word files the game ships, read the way the game reads them.
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "level/LevelText.h"
#include "level/words/Trie.h"
#include "level/words/WordData.h"

namespace {

TEST(ShippedWordDataTest, EveryLanguageHasTypableAnswersOfEveryLevelLength) {
    const std::filesystem::path folder = std::filesystem::path(PELLUM_CONTENT_DIR) / "words";
    for (const std::string language : {"en", "fr", "de", "it", "pt", "es"}) {
        SCOPED_TRACE(language);
        const auto data = level::LoadWordData(folder / (language + ".json"));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->language, language);
        // A hash set, because each answer of four lengths is looked up here and a scan of the
        // whole list for each one would be slow.
        const std::unordered_set<std::u16string> dictionary(data->dictionary.begin(), data->dictionary.end());
        for (const std::int32_t letters : {4, 5, 6, 7}) {
            const auto* set = data->GetTargetWordSetsWithLetterCount(letters);
            ASSERT_NE(set, nullptr) << letters;
            const auto* list = level::WordData::GetTargetWordsByID(*set, "popular");
            ASSERT_NE(list, nullptr);
            ASSERT_FALSE(list->popularitySubLists.empty());
            EXPECT_FALSE(list->popularitySubLists.front().words.empty());
            // A target the player cannot type could never be won.
            std::vector<std::string> bad;
            // An answer is bad when the dictionary lacks it, upper-casing changes it or its length
            // is wrong. The size counts UTF-16 units, so an accented letter has to be a single
            // unit: ÉCRAN is 5, but with E and a separate accent it would be 6.
            for (const auto& sublist : list->popularitySubLists)
                for (const auto& word : sublist.words)
                    if (!dictionary.contains(word) || word != level::ToUpperInvariant(word) ||
                        static_cast<std::int32_t>(word.size()) != letters)
                        bad.push_back(level::ToUtf8(word));
            // The bad words are gathered first, so one failure gives their number and an example
            // instead of a message for each.
            EXPECT_TRUE(bad.empty()) << letters << " letters: " << bad.size() << " bad answers, first "
                                     << (bad.empty() ? "" : bad.front());
        }
    }
}

TEST(ShippedWordDataTest, TheEnglishDictionaryAnswersThroughTheTrie) {
    const auto data = level::LoadWordData(std::filesystem::path(PELLUM_CONTENT_DIR) / "words" / "en.json");
    ASSERT_TRUE(data);
    engine::FrameLoop loop;
    level::Trie trie;
    // This only queues the words. The frames run below put them in, and a search before that would
    // find nothing.
    trie.InsertRange(data->dictionary);
    loop.RunFrames(3);
    EXPECT_TRUE(trie.Search(data->dictionary.front()));
    EXPECT_TRUE(trie.Search(data->dictionary.back()));
    // Only the dictionary went into the trie, so finding an answer here shows that the two lists
    // agree.
    EXPECT_TRUE(trie.Search(
        data->targetWordSets.front().targetWords.front().popularitySubLists.front().words.front()));
    EXPECT_FALSE(trie.Search(u"QXZVJ"));
}

} // namespace
