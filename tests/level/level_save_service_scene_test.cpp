/*
 * Checks how saved games are queued, ordered and kept apart by locale. Writes and clears only take
 * effect when the frame ends, so each test makes its requests, runs one frame and then looks at
 * what is stored. Records are filed under an id plus the current locale, which the tests switch
 * through the shared fake.
 */
#include <gtest/gtest.h>

#include "engine/files/Paths.h"
#include "level/LevelRig.h"

namespace leveltest {
namespace {

class LevelSaveServiceTest : public testsupport::SceneFixture {
protected:
    void SetUp() override { engine::Paths::SetPersistentDataPath(folder.path()); }

    // Builds a record with the given number of one-tile rows, so a row count is enough to tell
    // records apart.
    std::shared_ptr<GameLevelSaveData> Record(int rows) {
        auto r = std::make_shared<GameLevelSaveData>(
            std::make_shared<LevelDetails>(LevelDetails{5, 6, u"CRANE", false}));
        for (int i = 0; i < rows; ++i)
            r->boardTileDefinitions.push_back({{TileStatus::Wrong, u'X', 0}});
        return r;
    }

    test::TempFolder folder;
    std::shared_ptr<FakeLocale> locale = std::make_shared<FakeLocale>();
    // Declared after the locale it is built from, since members are initialised in order of
    // declaration.
    LevelSaveService saves{locale};
};

TEST_F(LevelSaveServiceTest, AWriteLandsAtTheEndOfTheFrameWithTheRecordsContentThen) {
    auto record = Record(1);
    saves.SetSavedGame("Id", record);
    EXPECT_FALSE(saves.HasSavedGameData("Id"));
    // Changed after the request but before the frame ends; the stored copy has both rows, so the
    // content is read at writing time.
    record->boardTileDefinitions.push_back({{TileStatus::Correct, u'C', 0}});
    RunFrames(1);
    ASSERT_TRUE(saves.HasSavedGameData("Id"));
    EXPECT_EQ(saves.GetSavedGame("Id")->boardTileDefinitions.size(), 2u);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Korvel.LevelSaveService.SavedGame.Id.en"));
}

// The last request for an id wins: A is written and then cleared, B cleared and then written.
TEST_F(LevelSaveServiceTest, RequestsOfOneFrameRunInOrder) {
    saves.SetSavedGame("A", Record(1));
    saves.ClearData("A");
    saves.ClearData("B");
    saves.SetSavedGame("B", Record(2));
    RunFrames(1);
    EXPECT_FALSE(saves.HasSavedGameData("A"));
    EXPECT_TRUE(saves.HasSavedGameData("B"));
}

TEST_F(LevelSaveServiceTest, ARecordBelongsToItsLocale) {
    saves.SetSavedGame("Id", Record(1));
    RunFrames(1);
    locale->locale = "fr";
    EXPECT_FALSE(saves.HasSavedGameData("Id"));
    saves.SetSavedGame("Id", Record(2));
    RunFrames(1);

    saves.ClearSingleLanguage("Id");
    RunFrames(1);
    EXPECT_FALSE(saves.HasSavedGameData("Id"));
    locale->locale = "en";
    EXPECT_TRUE(saves.HasSavedGameData("Id")) << "only the current locale's record goes";

    locale->locale = "de";
    saves.ClearData("Id");
    RunFrames(1);
    locale->locale = "en";
    EXPECT_FALSE(saves.HasSavedGameData("Id")) << "a full clear reaches every locale";
}

} // namespace
} // namespace leveltest
