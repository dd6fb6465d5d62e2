/*
 * Runs the cloud controllers against plain files in a temporary folder: profiles are kept on disk
 * between controllers, while level sets and daily words are JSON files that each test writes under
 * the content folder first. The fixture points the engine's global paths at that folder before a
 * test and resets them afterwards. No frame loop runs here, so tasks are read straight after the
 * call that made them. The last test needs no fixture and checks the byte coder alone.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "cloud/DailyController.h"
#include "cloud/GameLoaderService.h"
#include "cloud/LevelController.h"
#include "cloud/SondelTimeController.h"
#include "cloud/UserController.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "support/FakeSessionProvider.h"
#include "support/TempFolder.h"

namespace {

// The folders are made first because an ofstream does not create them. The stream is a temporary,
// so it is flushed and closed before Write returns and a controller can read the whole text at
// once.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct CloudTest : ::testing::Test {
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(folder / "data");
        engine::Paths::SetTemporaryCachePath(folder / "cache");
        // Comes after both setters, so the folders are made under the temporary folder and not at
        // the default paths.
        engine::Paths::EnsureFolders();
        content->path = folder / "content";
    }
    void TearDown() override { engine::Paths::ResetToDefaults(); }
    test::TempFolder folder;
    std::shared_ptr<foundation::ContentFolder> content = std::make_shared<foundation::ContentFolder>();
};

TEST_F(CloudTest, TheProfileSurvivesARestartAndACorruptFileIsMovedAside) {
    {
        // The inner scope ends the first controller and its User before the second one fetches, so
        // the values checked below have to come from the stored profile.
        cloud::UserController controller(std::make_shared<cloud::User>(), nullptr);
        controller.FetchUserData("guest-1", false).Result();
        controller.OnDefaultLevelSuccess(2).Result();
        controller.OnDefaultLevelSuccess(0).Result();
        controller.OnDefaultLevelFail().Result();
        controller.SetDailyProgress(2026, 5, 9).Result();
    }
    cloud::UserController again(std::make_shared<cloud::User>(), nullptr);
    again.FetchUserData("guest-1", false).Result();
    const auto& u = *again.User();
    // Two wins move the index from 0 to 2 and the streak to 2; the loss then clears the current
    // streak but leaves the index and the maximum. The wins with 2 and 0 each add one at that
    // place in guessOrder, giving {1, 0, 1}.
    EXPECT_EQ(u.currentLevelIndex, 2);
    EXPECT_EQ(u.winCount, 2);
    EXPECT_EQ(u.loseCount, 1);
    EXPECT_EQ(u.currentWinStreak, 0);
    EXPECT_EQ(u.maxWinStreak, 2);
    EXPECT_EQ(u.guessOrder, (std::vector<std::int32_t>{1, 0, 1}));
    // A month has one entry, keyed with a zero-padded month and a fixed day: 2026 and 5 give
    // "2026/05/01", and 9 is the value stored under it.
    EXPECT_EQ(u.dailyProgress.at("2026/05/01"), 9);

    const auto path = *cloud::UserController::ProfilePath("guest-1");
    Write(path, "{ not json");
    core::LogCapture log;
    cloud::UserController broken(std::make_shared<cloud::User>(), nullptr);
    broken.FetchUserData("guest-1", false).Result();
    EXPECT_EQ(broken.User()->currentLevelIndex, 0);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "moved to"));
    // The fetch puts no default profile in place of the bad file: the old path is free and the
    // folder holds one file.
    EXPECT_FALSE(engine::Files::IsFile(path));
    EXPECT_EQ(engine::Files::List(path.parent_path())->size(), 1u); // the corrupt copy, kept
}

TEST_F(CloudTest, AnIdThatCannotNameAFileNeverReachesThePath) {
    // A parent step, either kind of slash and an empty id are all refused, while letters, digits
    // and hyphens pass.
    for (const char* id : {"../escape", "a/b", "", "x\\y"})
        EXPECT_FALSE(cloud::UserController::ProfilePath(id).has_value()) << id;
    EXPECT_TRUE(cloud::UserController::ProfilePath("0b6c3c2e-aaaa-4bbb-8ccc-123456789abc").has_value());
}

TEST_F(CloudTest, LevelsAreSortedByOrderKeepingTheDocumentOrderOfEqualOnes) {
    Write(content->path / "cloud/levels/main.json", R"({
        "c": {"Order": 3, "LetterCount": 5, "MaxStep": 6},
        "a": {"Order": 1, "LetterCount": 4},
        "b1": {"Order": 2}, "b2": {"Order": 2}})");
    cloud::LevelController controller(content);
    int published = 0;
    auto sub = controller.Level().Subscribe([&](const auto&) { ++published; });
    auto data = controller.FetchLevelData("main", false).Result();
    ASSERT_EQ(data->Levels.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& l : data->Levels)
        ids.push_back(l->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b1", "b2", "c"}));
    // "a" has no MaxStep in the file. This controller keeps such a level and reads the missing
    // number as 0.
    EXPECT_EQ(data->Levels[0]->MaxStep, 0);
    EXPECT_EQ(published, 2); // the empty set at subscription, then the loaded one
    sub->Dispose();
}

TEST_F(CloudTest, AMissingOrUnsafeLevelSetLeavesTheSetEmpty) {
    cloud::LevelController controller(content);
    core::LogCapture log;
    EXPECT_TRUE(controller.FetchLevelData("main", false).Result()->Levels.empty());
    // A key that climbs out of the folder ends like a missing file: an empty set, not a null one,
    // and one more log line.
    EXPECT_TRUE(controller.FetchLevelData("../../etc/passwd", false).Result()->Levels.empty());
    EXPECT_EQ(log.Count("no levels loaded"), 2u);
}

TEST_F(CloudTest, DailyWordsComeFromTheMonthFileAndAreKeptForTheRun) {
    // The file name is the month without a leading zero, then the year. Day keys are text in the
    // file and give the entries their order here.
    Write(content->path / "cloud/Daily/1-2025.json",
          R"({"0": {"en": "APPLE", "fr": "POMME"}, "1": {"en": "BREAD"}})");
    Write(content->path / "cloud/Daily/12-2024.json", R"({"x": {"en": "NOPE"}})");
    cloud::DailyController controller(content);
    auto january = controller.GetMonthWords(2025, 1).Result();
    ASSERT_EQ(january.dailyWords.size(), 2u);
    EXPECT_EQ(january.dailyWords[0].words[1].language, "fr");
    EXPECT_EQ(january.dailyWords[1].words[0].word, "BREAD");

    // With the file gone, a second answer of two days can only come from what the controller held.
    std::filesystem::remove(content->path / "cloud/Daily/1-2025.json");
    EXPECT_EQ(controller.GetMonthWords(2025, 1).Result().dailyWords.size(), 2u); // no second read

    auto december = controller.GetMonthWords(2024, 12).Result(); // a day that is not a number
    EXPECT_EQ(december.year, 2024);
    EXPECT_EQ(december.month, 12);
    EXPECT_TRUE(december.dailyWords.empty());
    EXPECT_TRUE(controller.GetMonthWords(2023, 3).Result().dailyWords.empty()); // no document
}

TEST_F(CloudTest, TheLoaderMakesTheGuestIdOnceAndAlwaysCompletes) {
    auto user = std::make_shared<cloud::User>();
    auto flags = std::make_shared<cloud::MemoryPlayerFlags>();
    auto auth = std::make_shared<cloud::FirebaseAuthenticationService>();
    auto leaderboard = std::make_shared<leagues::LeaderboardService>();
    auto userController = std::make_shared<cloud::UserController>(user, flags);
    auto session = std::make_shared<testsupport::FakeSessionProvider>();
    // Without a ready session the load could wait on the clock, and no loop runs here to finish
    // it.
    session->ready = true; // the clock answers at once
    cloud::GameLoaderService loader(userController, std::make_shared<cloud::LevelController>(content), auth,
                                    std::make_shared<cloud::CacheService>(), leaderboard, flags, user,
                                    std::make_shared<cloud::SondelTimeController>(session), nullptr);
    auto first = loader.LoadGame();
    ASSERT_TRUE(first.IsCompleted());
    first.Result();
    const std::string id = flags->LocalUserID();
    // 36 characters is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(user->Id, id);
    EXPECT_FALSE(leaderboard->UserId().has_value());
    EXPECT_TRUE(auth->SetUserDataOnLogin());
    EXPECT_TRUE(engine::Files::IsFolder(cloud::SHA1CacheLocator::CacheFolder()));
    // The second load finds the id in the flags and has to keep it, or the player would lose the
    // profile stored under it.
    loader.LoadGame().Result();
    EXPECT_EQ(flags->LocalUserID(), id);
}

TEST(XorEncoderDecoderTest, DecodeUndoesEncode) {
    cloud::XorEncoderDecoder coder(std::make_shared<cloud::CacheCodingKey>(cloud::CacheCodingKey{"k3y!ab"}));
    // Eight bytes against a six-character key, so the data runs past the end of the key. The 0 and
    // the 250 check that bytes are not treated as text.
    const std::vector<std::uint8_t> data{1, 2, 3, 250, 0, 77, 9, 8};
    EXPECT_NE(coder.Encode(data), data);
    EXPECT_EQ(coder.Decode(coder.Encode(data)), data);
}

} // namespace
