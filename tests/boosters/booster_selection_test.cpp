// Which keys the arrow and the hammer hit.
#include <algorithm>

#include <gtest/gtest.h>

#include "boosters/BoosterSelection.h"

namespace {

using boosters::KeyView;
using level::TileStatus;

std::vector<KeyView> Keys(const std::vector<TileStatus>& states) {
    std::vector<KeyView> keys;
    for (std::size_t i = 0; i < states.size(); ++i)
        keys.push_back({static_cast<char16_t>(u'A' + i), states[i], {static_cast<float>(i) * 100, 0}});
    return keys;
}

TEST(ArrowSelection, UntriedKeysFirstThenWrongPlaceOnesUpToTheCount) {
    using S = TileStatus;
    struct Case {
        std::vector<S> states;
        int count;
        std::size_t untried, wrongPlace;
    };
    const Case cases[] = {
        {{S::None, S::None, S::WrongPlace, S::WrongPlace, S::WrongPlace, S::WrongPlace, S::WrongPlace}, 3, 2, 1},
        {{S::None, S::None, S::None, S::None, S::WrongPlace}, 3, 3, 0},
        {{S::Correct, S::Wrong, S::WrongPlace}, 3, 0, 1},
        {{S::None, S::None}, 0, 0, 0},
        {{S::Correct, S::Wrong}, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const auto keys = Keys(c.states);
        const auto chosen = boosters::SelectArrowKeys(keys, c.count, 5, 9);
        const auto count = [&](S s) {
            return static_cast<std::size_t>(std::count_if(chosen.begin(), chosen.end(), [&](auto i) { return keys[i].status == s; }));
        };
        EXPECT_EQ(count(S::None), c.untried);
        EXPECT_EQ(count(S::WrongPlace), c.wrongPlace);
        EXPECT_EQ(chosen.size(), c.untried + c.wrongPlace);
    }
    // The same seeds choose the same keys.
    const auto keys = Keys({S::None, S::None, S::None, S::None, S::None});
    EXPECT_EQ(boosters::SelectArrowKeys(keys, 2, 5, 9), boosters::SelectArrowKeys(keys, 2, 5, 9));
}

// Two rows, 100 apart (y up): Q W E over A S, the lower row shifted by half a key.
std::vector<KeyView> TwoRows(TileStatus q, TileStatus w, TileStatus e, TileStatus a, TileStatus s) {
    return {{u'Q', q, {0, 100}}, {u'W', w, {100, 100}}, {u'E', e, {200, 100}}, {u'A', a, {50, 0}}, {u'S', s, {150, 0}}};
}

TEST(HammerSelection, TheCentreWithTheMostNeighboursOnItsRowOrBelow) {
    using S = TileStatus;
    auto cluster = boosters::SelectHammerCluster(TwoRows(S::None, S::None, S::None, S::None, S::None));
    ASSERT_TRUE(cluster);
    // W reaches Q and E beside it and A and S below it.
    EXPECT_EQ(cluster->centre, 1u);
    EXPECT_EQ(cluster->neighbours.size(), 4u);
    EXPECT_FLOAT_EQ(cluster->hitPoint.x, 100.0f);
    EXPECT_FLOAT_EQ(cluster->hitPoint.y, 60.0f);

    // A key of the row above is never a neighbour: S does not take E, so E (with S below) wins.
    cluster = boosters::SelectHammerCluster(TwoRows(S::Correct, S::Correct, S::None, S::Correct, S::None));
    ASSERT_TRUE(cluster);
    EXPECT_EQ(cluster->centre, 2u);
    EXPECT_EQ(cluster->neighbours, (std::vector<std::size_t>{4}));

    // Nothing untried: the wrong-place keys make the cluster.
    cluster = boosters::SelectHammerCluster(TwoRows(S::Correct, S::WrongPlace, S::Wrong, S::WrongPlace, S::Correct));
    ASSERT_TRUE(cluster);
    EXPECT_EQ(cluster->centre, 1u);
    EXPECT_EQ(cluster->neighbours, (std::vector<std::size_t>{3}));

    EXPECT_FALSE(boosters::SelectHammerCluster(TwoRows(S::Correct, S::Wrong, S::Wrong, S::Correct, S::Correct)));
}

} // namespace
