/*
 * Checks the one-time import of statistics that an older storage left in a JSON manifest. The
 * fixture writes such a manifest where the importer looks, then starts the import through
 * EmigrateData or Initialize. Guess counts are saved first, then the win and fail totals and the
 * level number, and the done flag comes last. A failed import therefore leaves the flag unset and
 * is tried again at a later start. The tests also cover broken sources and a service destroyed in
 * the middle of a read.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/data/DataService.h"
#include "foundation/legacy/LegacyStatistics.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "support/TempFolder.h"

namespace {
using foundation::DataService;
using foundation::SaveService;
namespace Legacy = foundation::LegacyStatisticsFile;

class LegacyImportTest : public ::testing::Test {
protected:
    LegacyImportTest() {
        engine::Paths::SetPersistentDataPath(temp.path() / "files");
        engine::Files::CreateFolders(temp.path() / "files");
        save = std::make_shared<SaveService>();
        data = std::make_shared<DataService>(save, std::make_shared<core::SignalBus>());
    }
    ~LegacyImportTest() override {
        data.reset();
        save.reset();
    }

    // The importer steps up from the data folder with "..", so with data in temp/files the
    // manifest belongs next to that folder, not inside it.
    std::filesystem::path LegacyPath() const {
        return temp.path() /
               "Library/Application Support/com.drommel.pellum/RCTAsyncLocalStorage_V1/manifest.json";
    }
    void WriteLegacy(const std::string& text) {
        ASSERT_TRUE(engine::Files::CreateFolders(LegacyPath().parent_path()));
        ASSERT_TRUE(engine::Files::WriteAtomic(LegacyPath(), text));
    }
    // The stats text as the old storage wrote it: a JSON text inside the outer JSON document.
    static std::string Manifest(const std::string& stats) {
        std::string escaped;
        // Only quotes are escaped, so {"a":1} turns into {\"a\":1}. Text passed in must not
        // contain backslashes of its own.
        for (char c : stats) {
            if (c == '"') escaped += '\\';
            escaped += c;
        }
        return "{\"OTHER\":\"x\",\"PELLUM_STATS\":\"" + escaped + "\"}";
    }
    std::vector<int> GuessCounts() const {
        std::vector<int> counts;
        for (int step = 1; step <= 6; ++step)
            counts.push_back(data->GetGuessCount(step));
        return counts;
    }
    // The fallback -1 tells a level number that was never written from a stored 0.
    int LevelNumber() const { return save->Get("Korvel.LevelService.CurrentLevelNumber", -1); }

    test::TempFolder temp;
    std::shared_ptr<SaveService> save;
    std::shared_ptr<DataService> data;
};

TEST_F(LegacyImportTest, SourcePathIsJoinedAsText) {
    EXPECT_EQ(
        Legacy::FullPath("/d/files"),
        "/d/files/../Library/Application Support/com.drommel.pellum/RCTAsyncLocalStorage_V1/manifest.json");
}

TEST_F(LegacyImportTest, NoLegacyFileSetsTheFlagOnly) {
    auto task = data->EmigrateData();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(data->HasEmigratedData());
    // The single entry is the done flag; no zero counts are written when there is nothing to
    // import.
    EXPECT_EQ(save->Data().Count(), 1u);
}

TEST_F(LegacyImportTest, ImportsCountsAndLevel) {
    // The wins add up to 1+2+3+0+1+0 = 7, the fails are 12 - 7 = 5, and the level number is the 12
    // games played.
    WriteLegacy(Manifest(R"({"nbGamesPlayed":12,"nbGamesWonPerRound":[1,2,3,0,1,0]})"));
    data->Initialize(); // starts the import
    EXPECT_EQ(GuessCounts(), (std::vector<int>{1, 2, 3, 0, 1, 0}));
    EXPECT_EQ(data->WinCount(), 7);
    EXPECT_EQ(data->FailCount(), 5);
    EXPECT_EQ(LevelNumber(), 12);
    EXPECT_TRUE(data->HasEmigratedData());
    EXPECT_TRUE(engine::Files::IsFile(LegacyPath())); // never touched

    // Once done, a later start does not import again.
    data->SetWinCount(99);
    // A second import would put the win count back to 7, so 99 surviving shows that the flag was
    // respected.
    data->Initialize();
    EXPECT_EQ(data->WinCount(), 99);
}

TEST_F(LegacyImportTest, DoublyEscapedStatsParse) {
    // Backslashes left in the stats text are all removed before it is read.
    WriteLegacy(R"({"PELLUM_STATS":"{\\\"nbGamesPlayed\\\":3,\\\"nbGamesWonPerRound\\\":[0,1,1,0,0,0,5]}"})");
    // Reading the outer document still leaves \" around each name. The seventh value, 5, is
    // ignored, so there are 0+1+1 = 2 wins and 3 - 2 = 1 fail.
    auto task = data->EmigrateData();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(GuessCounts(), (std::vector<int>{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(data->WinCount(), 2); // only the first six rounds count
    EXPECT_EQ(data->FailCount(), 1);
    EXPECT_EQ(data->GetGuessCount(7), 0);
}

TEST_F(LegacyImportTest, FiveWinCountsStopsHalfway) {
    WriteLegacy(Manifest(R"({"nbGamesPlayed":9,"nbGamesWonPerRound":[1,1,1,1,1]})"));
    auto task = data->EmigrateData();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), foundation::LegacyImportError);
    // Each round is saved as soon as it is read, so five counts stay behind when the sixth is
    // missing, while the totals, level and flag are not reached.
    EXPECT_EQ(GuessCounts(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
    EXPECT_FALSE(save->Has("Korvel.DataService.WinCount"));
    EXPECT_FALSE(save->Has("Korvel.DataService.FailCount"));
    EXPECT_EQ(LevelNumber(), -1);
    EXPECT_FALSE(data->HasEmigratedData());
}

TEST_F(LegacyImportTest, BrokenSourcesFailAndLeaveTheFlag) {
    // The texts fail at successive depths: the outer document, the missing entry, an entry that is
    // not a string, the inner document, one value in the list, and the list itself.
    for (const std::string& text :
         {std::string("not json"), std::string(R"({"OTHER":"x"})"), std::string(R"({"PELLUM_STATS":5})"),
          Manifest("{broken"), Manifest(R"({"nbGamesPlayed":1,"nbGamesWonPerRound":[1,"a",0,0,0,0]})"),
          Manifest(R"({"nbGamesPlayed":1,"nbGamesWonPerRound":7})")}) {
        WriteLegacy(text);
        auto task = data->EmigrateData();
        EXPECT_TRUE(task.IsFaulted()) << text;
        EXPECT_THROW(task.Result(), foundation::LegacyImportError) << text;
        EXPECT_FALSE(data->HasEmigratedData()) << text;
    }

    // Started from Initialize, the failure is logged by the task reporter and the start goes on.
    core::LogCapture log;
    // The manifest from the last pass is still on disk, so this start fails on the list that is a
    // plain 7, and the logged error names that field.
    data->Initialize();
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "nbGamesWonPerRound"));
    EXPECT_FALSE(data->HasEmigratedData());
}

TEST_F(LegacyImportTest, MorePlayedThanWonNeverGoesNegative) {
    // Without nbGamesPlayed the games count as 0. Taking away 2 wins would give -2 fails, which is
    // held at 0, and the level number becomes 0 as well.
    WriteLegacy(Manifest(R"({"nbGamesWonPerRound":[2,0,0,0,0,0]})"));
    auto task = data->EmigrateData();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(data->WinCount(), 2);
    EXPECT_EQ(data->FailCount(), 0);
    EXPECT_EQ(LevelNumber(), 0);
}

TEST_F(LegacyImportTest, AnImportStillReadingWhenTheServiceGoesStopsQuietly) {
    WriteLegacy(Manifest(R"({"nbGamesPlayed":12,"nbGamesWonPerRound":[1,2,3,0,1,0]})"));
    auto pending = std::make_shared<core::TaskCompletionSource<std::vector<std::uint8_t>>>();
    // The replaced reader returns a task that the test completes itself, which holds the import at
    // the read.
    data->SetLegacyFileReader([pending](std::string) { return pending->GetTask(); });
    auto task = data->EmigrateData();
    EXPECT_FALSE(task.IsCompleted());

    // The service is destroyed while the read is pending. The bytes that arrive afterwards must
    // cancel the import instead of writing through a service that is gone.
    data.reset();
    auto bytes = engine::Files::ReadBytes(LegacyPath());
    pending->TrySetResult(*bytes);
    EXPECT_TRUE(task.IsCanceled());
    // The fixture still owns the save service, so it can be asked whether the late import wrote
    // its flag.
    EXPECT_FALSE(save->Has("Korvel.DataService.HasEmigratedData"));
}

} // namespace
