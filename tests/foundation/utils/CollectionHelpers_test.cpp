/*
 * Exercises the container helpers: seeded shuffles, weighted and uniform random picks, neighbour
 * lookup, dictionary access, list edits and random sequences. Tests on the fixture reseed the
 * engine's global random source first, so their statistical bounds are checked against the same
 * draws on each run. A pick or lookup that finds nothing gives the element type's default value,
 * or -1 where an index is returned, while bad Move indexes and negative sequence lengths throw.
 */
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "foundation/utils/CollectionHelpers.h"

namespace {
using namespace foundation;

// Builds 0 to n - 1, so after a shuffle each value tells its original position.
std::vector<int> Iota(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

class CollectionHelpersTest : public ::testing::Test {
protected:
    // The random state is global and ShuffleTest changes it too, so a fixed seed here keeps the
    // draws independent of which tests ran before.
    void SetUp() override { engine::Random::InitState(2024); }
};

TEST(ShuffleTest, KnownOrders) {
    auto ten = Iota(10);
    Shuffle(ten, 0);
    // The orders are spelled out, so a change to the generator, the loop direction or the number
    // of draws fails here even if the result is still a fair shuffle.
    EXPECT_EQ(ten, (std::vector<int>{0, 4, 5, 8, 2, 1, 3, 6, 9, 7}));

    ten = Iota(10);
    Shuffle(ten, 1);
    EXPECT_EQ(ten, (std::vector<int>{6, 8, 4, 1, 9, 7, 5, 3, 0, 2}));

    std::vector<std::string> letters{"A", "B", "C", "D", "E"};
    Shuffle(letters, 42);
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "B", "E", "A", "D"}));

    // Any indexable container: a word as UTF-16 units shuffles the same way.
    std::u16string word = u"ABCDE";
    // Same seed and length as the letters above, hence the same permutation: the swaps depend on
    // positions, not on the element type.
    Shuffle(word, 42);
    EXPECT_EQ(word, u"CBEAD");
}

TEST(ShuffleTest, ShortListsAreLeftAlone) {
    std::vector<int> empty;
    Shuffle(empty, 5);
    EXPECT_TRUE(empty.empty());
    // A std::array cannot change its size, so this also shows that Shuffle works purely by
    // exchanging elements in place.
    std::array<int, 1> one{9};
    Shuffle(one, 5);
    EXPECT_EQ(one[0], 9);
}

TEST(ShuffleTest, DependsOnlyOnSeedAndList) {
    auto a = Iota(30), b = Iota(30);
    Shuffle(a, 777);
    engine::Random::InitState(1); // the engine's source plays no part
    Shuffle(b, 777);
    EXPECT_EQ(a, b);
    auto c = Iota(30);
    Shuffle(c, 778);
    EXPECT_NE(a, c);
}

TEST_F(CollectionHelpersTest, PriorityIndexByWeight) {
    EXPECT_EQ(GetPriorityRandomIndex({}), -1);
    // With a total weight of 0 the only possible draw is 0, which falls to the first element, so
    // the result is index 0 and not -1.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(GetPriorityRandomIndex({0, 0, 0}), 0);
    // Negative weights can leave no index qualifying.
    EXPECT_EQ(GetPriorityRandomIndex({-5}), -1);

    // 0, 5: the draw is 0..5, and only 0 picks the first element.
    int first = 0;
    // One draw in six is 0, so about 1000 of 6000 runs give index 0. The standard deviation is
    // sqrt(6000 * 1/6 * 5/6), about 29, which puts the tolerance of 150 at five deviations.
    const int runs = 6000;
    for (int i = 0; i < runs; ++i)
        first += GetPriorityRandomIndex({0, 5}) == 0 ? 1 : 0;
    EXPECT_NEAR(first, runs / 6, 150);

    // A later weight of 0 is never chosen.
    std::set<int> seen;
    // The running totals are 3, 3 and 5: draws 0 to 3 fall to index 0, draws 4 and 5 to index 2,
    // and none is left for index 1.
    for (int i = 0; i < 500; ++i)
        seen.insert(GetPriorityRandomIndex({3, 0, 2}));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST_F(CollectionHelpersTest, RandomPriorityPicksElementsByWeight) {
    const std::vector<std::string> names{"never", "often", "also never"};
    auto weight = [](const std::string& s) { return s == "often" ? 10 : 0; };
    // The first element also takes the draw 0: (0 + 1) / 11.
    int often = 0;
    // The other ten of the eleven draws go to "often": 1100 * 10 / 11 = 1000. The deviation is
    // about 9.5, so 60 is a wide margin.
    for (int i = 0; i < 1100; ++i)
        often += GetRandomPriority(names, weight) == "often" ? 1 : 0;
    EXPECT_NEAR(often, 1000, 60);

    // With "never" filtered out, "often" is the first candidate and takes the draw 0 as well as 1
    // to 10, so the outcome is certain.
    auto notFirst = [](const std::string& s) { return s != "never"; };
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(GetRandomPriority(names, notFirst, weight), "often");
    EXPECT_EQ(GetRandomPriority(std::vector<std::string>{}, weight), "");
}

TEST_F(CollectionHelpersTest, GetRandomOfEmptyIsAbsent) {
    EXPECT_EQ(GetRandom(std::vector<engine::Vector2>{}), engine::Vector2(0, 0));
    EXPECT_EQ(GetRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    // A filter that nothing passes counts as an empty list. For int the absent value is 0, so a
    // list that may itself hold 0 needs another way to tell the two apart.
    EXPECT_EQ(GetRandom(std::vector<int>{1, 2, 3}, [](int v) { return v > 5; }), 0);
}

TEST_F(CollectionHelpersTest, GetRandomDrawsEveryPassingElement) {
    const std::vector<int> values{1, 2, 3, 4, 5, 6};
    std::set<int> all, even;
    for (int i = 0; i < 600; ++i) {
        all.insert(GetRandom(values));
        even.insert(GetRandom(values, [](int v) { return v % 2 == 0; }));
    }
    EXPECT_EQ(all, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(even, (std::set<int>{2, 4, 6}));
    // Non-indexable sequences work too.
    const std::set<std::string> words{"APPLE"};
    EXPECT_EQ(GetRandom(words), "APPLE");
}

TEST_F(CollectionHelpersTest, GetRandomDistinctPrefersUnchosen) {
    const std::vector<int> values{1, 2, 3, 4};
    EXPECT_EQ(GetRandomDistinct(std::vector<int>{}, values, 5), 0);
    // A third argument of 0 gives the absent value even though unchosen elements exist.
    EXPECT_EQ(GetRandomDistinct(values, std::vector<int>{}, 0), 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(GetRandomDistinct(values, std::vector<int>{1, 2, 4}, 200), 3);
    // Everything already chosen: a repeat comes back rather than nothing.
    const int repeat = GetRandomDistinct(values, values, 3);
    // Which element is repeated is left open; only that it comes from the list is fixed.
    EXPECT_GE(repeat, 1);
    EXPECT_LE(repeat, 4);
}

TEST_F(CollectionHelpersTest, GetRandomIndexReturnsTheFirstEqualElement) {
    const std::vector<std::string> words{"B", "A", "B", "C"};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(GetRandomIndex(words, [](const std::string& s) { return s == "B"; }), 0);
    EXPECT_EQ(GetRandomIndex(words, [](const std::string& s) { return s == "Z"; }), -1);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(GetRandomIndex(words, [](const std::string&) { return true; }));
    // Index 2 never appears, because picking the second "B" is reported as the position of the
    // first equal element, 0.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
}

TEST(NeighbourTest, NextAndPrevious) {
    const std::vector<int> v{1, 2, 3};
    struct Case {
        int current;
        bool loop;
        int next, previous;
    };
    // 0 is the absent value.
    const Case cases[] = {
        {1, false, 2, 0}, {1, true, 2, 3},  {2, false, 3, 1}, {3, false, 0, 2},
        {3, true, 1, 2},  {7, false, 0, 3}, {7, true, 0, 3},
    };
    // For 7, which is not in the list, the two directions differ: GetNext gives the absent value,
    // GetPrevious the last element, and the loop flag changes neither.
    for (const auto& c : cases) {
        EXPECT_EQ(GetNext(v, c.current, c.loop), c.next) << c.current << " loop " << c.loop;
        EXPECT_EQ(GetPrevious(v, c.current, c.loop), c.previous) << c.current << " loop " << c.loop;
    }
    EXPECT_EQ(GetNext(std::vector<int>{}, 1, true), 0);
    EXPECT_EQ(GetPrevious(std::vector<int>{}, 1, true), 0);
    // The first occurrence decides.
    const std::vector<std::string> words{"A", "B", "A", "C"};
    // Taking the "A" at index 0 gives "B" after it and, by wrapping, "C" before it. The "A" at
    // index 2 would give them the other way round.
    EXPECT_EQ(GetNext(words, std::string("A"), false), "B");
    EXPECT_EQ(GetPrevious(words, std::string("A"), true), "C");
}

TEST(DictionaryTest, ValueOrDefaultLeavesTheDictionaryAlone) {
    const std::map<std::string, int> counts{{"a", 3}};
    EXPECT_EQ(GetValueOrDefault(counts, "a", 9), 3);
    EXPECT_EQ(GetValueOrDefault(counts, "b", 9), 9);
    EXPECT_EQ(counts.size(), 1u);

    int calls = 0;
    // A callable fallback is run only for a missing key, so a costly default is not computed on a
    // hit; the counter proves it.
    auto make = [&calls] {
        ++calls;
        return 42;
    };
    const std::unordered_map<char16_t, int> letters{{u'A', 1}};
    EXPECT_EQ(GetValueOrDefault(letters, u'A', make), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GetValueOrDefault(letters, u'B', make), 42);
    EXPECT_EQ(calls, 1);
}

TEST(DictionaryTest, IncrementByStartsFromZero) {
    std::map<std::string, int> counts;
    IncrementBy(counts, std::string("x"), 2);
    IncrementBy(counts, std::string("x"), 5);
    // A missing key counts as 0 before the step is added, so a negative step stores -1 and is not
    // held at zero.
    IncrementBy(counts, std::string("y"), -1);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"x", 7}, {"y", -1}}));
}

TEST(ListTest, MoveCountsTheNewIndexInTheShortenedList) {
    std::vector<int> v{0, 1, 2, 3, 4};
    Move(v, 0, 4);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 0}));
    Move(v, 4, 0);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4}));
    // Taking out the 1 leaves 0 2 3 4, and inserting it at index 3 of that gives 0 2 3 1 4.
    Move(v, 1, 3);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 3, 1, 4}));
    Move(v, 2, 2);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 3, 1, 4}));
}

TEST(ListTest, MoveWithABadIndexThrowsAndKeepsTheList) {
    std::vector<int> v{0, 1, 2};
    EXPECT_THROW(Move(v, 3, 0), std::out_of_range);
    EXPECT_THROW(Move(v, -1, 0), std::out_of_range);
    // Once an element is out, two remain, so 2 would still be a valid target (the end) but 3 is
    // not. The final check on v means a bad target must not leave the element already removed.
    EXPECT_THROW(Move(v, 0, 3), std::out_of_range);
    EXPECT_THROW(Move(v, 0, -1), std::out_of_range);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2}));
}

TEST(ListTest, RemoveDuplicatesAndTakeLast) {
    // The first occurrence of each value stays, in the original order; the result is not sorted.
    EXPECT_EQ(RemoveDuplicates(std::vector<std::string>{"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "a", "c"}));
    const std::vector<int> v{1, 2, 3};
    // A count beyond the size gives the whole list, and zero or a negative count gives an empty
    // one instead of an error.
    EXPECT_EQ(TakeLast(v, 5), v);
    EXPECT_EQ(TakeLast(v, 2), (std::vector<int>{2, 3}));
    EXPECT_TRUE(TakeLast(v, 0).empty());
    EXPECT_TRUE(TakeLast(v, -2).empty());
}

TEST(ListTest, Average) {
    EXPECT_EQ(Average(std::vector<int>{}), 0.0f);
    EXPECT_EQ(Average(std::vector<float>{}), 0.0f);
    // 1.5 from two ints shows that the division is done in floating point; integer division would
    // give 1.
    EXPECT_FLOAT_EQ(Average(std::vector<int>{1, 2}), 1.5f);
    EXPECT_FLOAT_EQ(Average(std::vector<float>{0.5f, 1.0f, 3.0f}), 1.5f);
}

TEST_F(CollectionHelpersTest, RandomSequences) {
    const auto floats = RandomFloatSequence(200, -1.0f, 1.0f);
    ASSERT_EQ(floats.size(), 200u);
    for (float f : floats) {
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    const auto ints = RandomIntSequence(200, 3, 6);
    ASSERT_EQ(ints.size(), 200u);
    std::set<int> seen(ints.begin(), ints.end());
    // The upper bound is exclusive for ints: 3 and 6 give 3, 4 and 5. The float check above
    // accepts both ends.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(RandomIntSequence(0, 0, 10).empty());
    EXPECT_THROW(RandomFloatSequence(-1, 0, 1), std::length_error);
    EXPECT_THROW(RandomIntSequence(-1, 0, 1), std::length_error);
}

} // namespace
