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
