/*
 * Checks how level::CloudLevelSet turns the cloud's level sets into the level's own. Each test
 * publishes sets through the fake controller's reactive property and reads the result from the
 * adapter's Level(), as its current value or through a subscription. They cover the copying of
 * fields, fresh entries for each published set, and the end of delivery once the adapter is
 * destroyed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/LevelAdapters.h"
#include "cloud/content/ILevelController.h"

namespace {

class FakeController final : public cloud::ILevelController {
public:
    core::ReactiveProperty<std::shared_ptr<cloud::LevelSet>>& Level() override { return level; }
    core::Task<std::shared_ptr<cloud::LevelSet>> FetchLevelData(std::string, bool) override {
        co_return level.Value();
    }
    // Starts with an empty set rather than null, so an adapter built before any load has a value
    // to convert.
    core::ReactiveProperty<std::shared_ptr<cloud::LevelSet>> level{std::make_shared<cloud::LevelSet>()};
};

std::shared_ptr<cloud::LevelSet> Set(std::vector<cloud::LevelSetEntry> entries) {
    return std::make_shared<cloud::LevelSet>(cloud::LevelSet{std::move(entries)});
}

TEST(CloudLevelSetTest, EveryMemberOfACloudEntryReachesTheLevelsEntry) {
    auto controller = std::make_shared<FakeController>();
    controller->level.SetValue(
        Set({{.Id = "d1",
              .Order = 7,
              .LetterCount = 6,
              .IsAssisted = true,
              .AssistedPercent = 62.5f,
              .MaxStep = 4,
              .LevelType = 1},
             {.Id = "t1", .Order = 8, .LetterCount = 4, .MaxStep = 9, .LevelType = 3}}));
    // The set was published before the adapter exists, so the adapter must pick up the value
    // already held, not only later changes.
    level::CloudLevelSet levels(controller);

    const auto data = levels.Level().Value();
    ASSERT_EQ(data->Levels.size(), 2u);
    const auto& daily = *data->Levels[0];
    EXPECT_EQ(daily.Id, "d1");
    EXPECT_EQ(daily.Order, 7);
    EXPECT_EQ(daily.LetterCount, 6);
    EXPECT_TRUE(daily.IsAssisted);
    EXPECT_FLOAT_EQ(daily.AssistedPercent, 62.5f);
    EXPECT_EQ(daily.MaxStep, 4);
    // The cloud gives the type as a number: 1 must become Daily, and 3 on the second entry Test.
    EXPECT_EQ(daily.LevelType, level::LevelType::Daily);
    EXPECT_EQ(data->Levels[1]->LevelType, level::LevelType::Test);
    EXPECT_FALSE(data->Levels[1]->IsAssisted);
}

TEST(CloudLevelSetTest, EachPublishedSetReplacesTheLastWithEntriesOfItsOwn) {
    auto controller = std::make_shared<FakeController>();
    level::CloudLevelSet levels(controller);
    std::vector<std::shared_ptr<level::LevelData>> heard;
    auto subscription = levels.Level().Subscribe([&](const auto& data) { heard.push_back(data); });
    ASSERT_EQ(heard.size(), 1u); // the empty set held before any load
    EXPECT_TRUE(heard[0]->Levels.empty());

    controller->level.SetValue(Set({{.Id = "a", .Order = 1, .LetterCount = 5, .MaxStep = 6}}));
    ASSERT_EQ(heard.size(), 2u);
    // This change would expose sharing: if the third set reused the entry, IsAssisted would still
    // be true there although the cloud left it unset.
    heard[1]->Levels[0]->IsAssisted = true; // the level adjusts its entry in place
    controller->level.SetValue(Set({{.Id = "a", .Order = 1, .LetterCount = 5, .MaxStep = 6}}));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FALSE(heard[2]->Levels[0]->IsAssisted);
    EXPECT_NE(heard[2]->Levels[0], heard[1]->Levels[0]);
    subscription->Dispose();
}

TEST(CloudLevelSetTest, NothingReachesTheLevelOnceTheAdapterIsGone) {
    auto controller = std::make_shared<FakeController>();
    int heard = 0;
    {
        level::CloudLevelSet levels(controller);
        auto subscription = levels.Level().Subscribe([&](const auto&) { ++heard; });
        EXPECT_EQ(heard, 1);
    }
    // Adapter and subscription ended with the block above, so this publication must leave the
    // count at the 1 that came from subscribing.
    controller->level.SetValue(Set({{.Id = "b", .Order = 2, .LetterCount = 5, .MaxStep = 6}}));
    EXPECT_EQ(heard, 1);
}

} // namespace
