#include <memory>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "level/words/Trie.h"

namespace {
using level::Trie;

struct TrieTest : ::testing::Test {
    engine::FrameLoop loop;
    Trie trie;

    void Fill(std::vector<std::u16string> words) {
        trie.InsertRange(std::move(words));
        loop.RunFrames(3);
    }
};

TEST_F(TrieTest, FindsWholeWordsOnly) {
    Fill({u"CRANE", u"CRATE", u"\u00C9CRAN"});
    const struct {
        const char16_t* word;
        bool found;
    } cases[] = {
        {u"CRANE", true},  {u"CRATE", true}, {u"\u00C9CRAN", true}, {u"CRAN", false},  {u"CRANES", false},
        {u"crane", false}, {u"", false},     {u"C", false},         {u"ECRAN", false}, {u"XRANE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trie.Search(c.word), c.found) << static_cast<int>(std::u16string(c.word).size());
}

TEST_F(TrieTest, PrefixIsTheLongestMatch) {
    Fill({u"CRANE"});
    EXPECT_EQ(trie.Prefix(u"CRANES")->depth, 5);
    EXPECT_EQ(trie.Prefix(u"CRX")->value, u'R');
    EXPECT_EQ(trie.Prefix(u"XYZ"), &trie.Root());
    EXPECT_EQ(trie.Prefix(u""), &trie.Root());
    // The end marker sits one below the last letter.
    EXPECT_EQ(trie.Prefix(u"CRANE")->FindChildNode(Trie::kEndValue)->depth, 6);
}

// A shared list is kept by the pending insertion: the caller may let go of it at once.
TEST_F(TrieTest, ASharedListIsHeldUntilItsWordsAreIn) {
    auto words =
        std::make_shared<const std::vector<std::u16string>>(std::vector<std::u16string>{u"PLAGE", u"CRANE"});
    std::weak_ptr<const std::vector<std::u16string>> watch = words;
    trie.InsertRange(std::move(words));
    EXPECT_FALSE(watch.expired());
    loop.RunFrames(3);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(trie.Search(u"CRANE"));
    EXPECT_TRUE(trie.Search(u"PLAGE"));
    EXPECT_FALSE(trie.Search(u"CRAN"));
}

TEST_F(TrieTest, BulkInsertionIsDeferredToLaterFrames) {
    trie.InsertRange({u"CRANE", u"PLAGE"});
    EXPECT_FALSE(trie.Search(u"CRANE"));
    loop.RunFrame();
    EXPECT_FALSE(trie.Search(u"CRANE"));
    loop.RunFrames(2);
    EXPECT_TRUE(trie.Search(u"CRANE"));
    EXPECT_TRUE(trie.Search(u"PLAGE"));

    trie.Insert(u"ARBRE");
    EXPECT_FALSE(trie.Search(u"ARBRE"));
    loop.RunFrames(2);
    EXPECT_TRUE(trie.Search(u"ARBRE"));
}

TEST_F(TrieTest, DeleteRemovesOnlyWhatTheWordAlone) {
    Fill({u"CRANE", u"CRANES"});
    trie.Delete(u"CRANE");
    EXPECT_FALSE(trie.Search(u"CRANE"));
    EXPECT_TRUE(trie.Search(u"CRANES"));
    EXPECT_EQ(trie.Prefix(u"CRANE")->children.size(), 1u); // only the S is left under E

    trie.Delete(u"CRANX"); // not a word: nothing happens
    EXPECT_TRUE(trie.Search(u"CRANES"));
    trie.Delete(u"CRANES");
    EXPECT_TRUE(trie.Root().IsLeaf());
}

TEST_F(TrieTest, AWordInsertedTwiceSurvivesOneDelete) {
    Fill({u"CRANE", u"CRANE"});
    trie.Delete(u"CRANE");
    EXPECT_TRUE(trie.Search(u"CRANE"));
    trie.Delete(u"CRANE");
    EXPECT_FALSE(trie.Search(u"CRANE"));
}

// The trie answers as a plain multiset of words would, whichever way the words went in: a batch into an
// empty trie, a batch into a filled one, single words, deletions. Each alphabet is a case: a small one
// (few children per node), a wide one (most nodes have many children and a table), one with the end
// marker's neighbours below and above it, and one too large for tables.
TEST(TrieAnswersTest, AsAPlainSetOfWordsWouldWhateverTheAlphabet) {
    const struct {
        const char* name;
        std::u16string alphabet;
    } cases[] = {
        {"small", u"ABC"},
        {"wide", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00D6\u00DC"},
        {"marker", u"!#AB\u00C9"},
        {"large",
         [] {
             std::u16string letters;
             for (char16_t c = 0x400; c < 0x400 + 100; ++c)
                 letters.push_back(c);
             return letters;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        auto word = [&](std::size_t maxLength) {
            std::u16string w(1 + random() % maxLength, u'A');
            for (auto& letter : w)
                letter = c.alphabet[random() % c.alphabet.size()];
            return w;
        };
        std::vector<std::u16string> first, second;
        for (int i = 0; i < 3000; ++i)
            first.push_back(word(7));
        first.push_back(first[5]); // a word twice
        for (int i = 0; i < 500; ++i)
            second.push_back(word(8));

        engine::FrameLoop loop;
        Trie trie;
        std::multiset<std::u16string> words;
        auto check = [&](const char* phase) {
            SCOPED_TRACE(phase);
            std::set<std::u16string> prefixes;
            for (const auto& w : words)
                for (std::size_t n = 0; n <= w.size(); ++n)
                    prefixes.insert(w.substr(0, n));
            std::vector<std::u16string> probes(words.begin(), words.end());
            for (int i = 0; i < 2000; ++i)
                probes.push_back(word(9));
            int wrong = 0;
            for (const auto& p : probes) {
                if (trie.Search(p) != (words.count(p) > 0)) ++wrong;
                std::size_t longest = 0;
                while (longest < p.size() && prefixes.count(p.substr(0, longest + 1)) > 0)
                    ++longest;
                if (static_cast<std::size_t>(trie.Prefix(p)->depth) != longest) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        };

        trie.InsertRange(first);
        loop.RunFrames(3);
        words.insert(first.begin(), first.end());
        check("a batch into an empty trie");

        trie.InsertRange(second);
        for (int i = 0; i < 50; ++i) {
            const auto w = word(6);
            trie.Insert(w);
            words.insert(w);
        }
        loop.RunFrames(3);
        words.insert(second.begin(), second.end());
        check("more batches and single words");

        for (int i = 0; i < 800; ++i) {
            const auto w =
                i % 2 == 0 ? *std::next(words.begin(), static_cast<long>(random() % words.size())) : word(7);
            trie.Delete(w);
            if (const auto at = words.find(w); at != words.end()) words.erase(at);
        }
        check("deletions");
        trie.InsertRange(first);
        loop.RunFrames(3);
        words.insert(first.begin(), first.end());
        check("a batch after deletions");
    }
}

TEST(TrieLifetimeTest, ATrieDestroyedBeforeItsInsertionRunsIsLeftAlone) {
    engine::FrameLoop loop;
    {
        Trie trie;
        trie.InsertRange({u"CRANE"});
        trie.Insert(u"PLAGE");
    }
    loop.RunFrames(3); // would touch freed nodes if the pending work were still alive
    SUCCEED();
}

} // namespace
