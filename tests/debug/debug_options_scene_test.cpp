// The developer panel's option sets driven through the panel's own calls (the registry), over the
// real save, game and preference services and recording framework services.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/cache/CacheService.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "debug/framework/KorvelFrameworkDebugOptions.h"
#include "debug/game/DebugOptionsStandardSetupGameScene.h"
#include "debug/game/DebugOptionsStandardSetupMainScene.h"
#include "debug/options/DebugOptionRegistry.h"
#include "engine/app/Clipboard.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/application/FakeGateway.h"
#include "foundation/game/GameService.h"
#include "foundation/game/GameStateSignal.h"
#include "foundation/save/SaveService.h"
#include "framework/common/PreferenceUtils.h"
#include "framework/logging/KorvelLog.h"
#include "privacy/notifications/PlatformGameNotification.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fn = framework::notifications;

// Stands in for the notification service: it hands out real notification objects and keeps those
// it is given, in one list for direct scheduling and another for queueing, so a test can read the
// fields the option filled in. Cancelling and dismissing do nothing, so the lists change through
// the two recording methods or by the test itself.
class RecordingNotifications final : public fn::INotificationProvider {
public:
    bool IsReady() const override { return true; }
    std::shared_ptr<fn::IGameNotificationsPlatform> Platform() const override { return nullptr; }
    const PendingList& PendingNotifications() const override { return none_; }
    const PendingList& QueueNotifications() const override { return none_; }
    fn::OperatingMode Mode() const override { return {}; }
    // The answer is an already finished task, and granted is read at each call, so a test can
    // switch it between two presses.
    core::Task<bool> RequestAuthorization() override { return core::Tasks::FromResult(granted); }
    std::shared_ptr<fn::IGameNotification> CreateNotification() override {
        return std::make_shared<fn::PlatformGameNotification>("game");
    }
    std::shared_ptr<fn::PendingNotification> ScheduleNotification(std::shared_ptr<fn::IGameNotification> n) override {
        // The list shares the object with the caller, so later changes to the notification would
        // show here too.
        scheduled.push_back(n);
        return std::make_shared<fn::PendingNotification>(n);
    }
    std::shared_ptr<fn::PendingNotification>
    RegisterQueueNotification(std::shared_ptr<fn::IGameNotification> n) override {
        queued.push_back(n);
        return std::make_shared<fn::PendingNotification>(n);
    }
    void CancelNotification(std::int32_t) override {}
    void CancelAllNotifications() override {}
    void DismissNotification(std::int32_t) override {}
    void DismissAllNotifications() override {}
    std::shared_ptr<fn::IGameNotification> GetLastNotification() override { return nullptr; }
    void OnApplicationFocus(bool) override {}

    // Permission is given unless a test turns it off.
    bool granted = true;
    std::vector<std::shared_ptr<fn::IGameNotification>> scheduled, queued;

private:
    // Two methods return this by reference, so it has to live as long as the provider.
    PendingList none_;
};

// Only the account id matters here.
class AccountSession final : public framework::ISessionProvider {
public:
    bool IsReady() const override { return true; }
    framework::LoginStates LoginState() const override { return framework::LoginStates::LoggedOut; }
    void SetLoginState(framework::LoginStates) override {}
    core::Task<void> RetryLogin(bool, bool) override { return core::Tasks::CompletedTask(); }
    // There is no session adapter, here or from GetAsync, so code under test has to manage with
    // the account id alone.
    std::shared_ptr<framework::ISessionAdapter> Get() const override { return nullptr; }
    core::Task<std::shared_ptr<framework::ISessionAdapter>> GetAsync() override {
        return core::Tasks::FromResult(std::shared_ptr<framework::ISessionAdapter>());
    }
    // The optional is filled even when accountId is empty, so this session never reports a missing
    // id.
    std::optional<std::string> GetSondelAccountId() const override { return accountId; }
    bool IsPlayerBanned() const override { return false; }
    bool HasInternetReachability() const override { return true; }
    Sondel::DateTimeOffset GetBannedUntil() const override { return Sondel::DateTimeOffsetMinValue; }
    void CreateSession() override {}
    core::Task<void> TryToRestoreSession() override { return core::Tasks::CompletedTask(); }

    std::string accountId;
};

// The fixture collects two log streams into one list: lines from the core log and messages from
// KorvelLog. A test adds the option sets it needs to the registry, presses or writes options by
// category and name, and then looks at the services, the files or the collected lines.
class DebugOptionsTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // Set before the test body runs, so that a save service made there works inside the
        // temporary folder.
        engine::Paths::SetPersistentDataPath(folder.path());
        // The hook holds a pointer to this fixture, which is why TearDown has to remove it before
        // the fixture goes away.
        logHook = core::Log::AddHook([this](core::LogSeverity, std::string_view line) { logs.emplace_back(line); });
        // The subscription is kept in a member declared after logs, so it is destroyed before the
        // list its callback writes to.
        korvelLogs = framework::KorvelLog::OnLog.Add(
            [this](const std::string&, const std::string& message) { logs.push_back(message); });
    }
    void TearDown() override { core::Log::RemoveHook(logHook); }

    // A part of a line is enough, so tests need not know what the log puts before or after the
    // message. The lines gather over the whole test and are not cleared between presses.
    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // The registry shares the returned set, so a test can watch the set's own state, such as its
    // notification task, while pressing options through the registry. Without an argument the
    // billing popup callback is empty.
    std::shared_ptr<debug::KorvelFrameworkDebugOptions> AddFrameworkSet(std::function<bool()> billingPopup = nullptr) {
        auto set = std::make_shared<debug::KorvelFrameworkDebugOptions>(gateway, std::move(billingPopup));
        registry.Add(set);
        return set;
    }

    test::TempFolder folder;
    std::shared_ptr<testsupport::FakeGateway> gateway = std::make_shared<testsupport::FakeGateway>();
    // Each test gets its own registry, so sets added in one test are not seen in another.
    debug::DebugOptionRegistry registry;
    std::vector<std::string> logs;
    int logHook = 0;
    core::Subscription korvelLogs;
};

TEST_F(DebugOptionsTest, CategoriesComeInTheOrderOfTheirFirstOptionAndScenesComeAndGo) {
    AddFrameworkSet();
    std::shared_ptr<debug::DebugOptionSet> gameSet;
    // The source is a function and not a set: it is asked again on later lookups and gives
    // whatever gameSet holds then. It captures the local by reference, so the registry must not be
    // asked once this test's variables are gone.
    registry.AddSource([&] { return gameSet; });
    // The source still returns null here, which adds no categories and is no error.
    EXPECT_EQ(registry.Categories(), (std::vector<std::string>{"Ads", "Billing", "Sondel", "Framework", "Rating"}));
    EXPECT_EQ(registry.Find("TargetWord", "TargetWord"), nullptr);

    gameSet = std::make_shared<debug::DebugOptionsStandardSetupGameScene>(nullptr, nullptr, nullptr);
    const auto categories = registry.Categories();
    // The five framework categories come first because their set was added first; skipping them
    // leaves those the game scene brought.
    EXPECT_EQ(std::vector<std::string>(categories.begin() + 5, categories.end()),
              (std::vector<std::string>{"Test", "TargetWord", "Game"}));
    // This has to be an ASSERT, since the next line follows the pointer.
    ASSERT_NE(registry.Find("Game", "LevelId"), nullptr);
    EXPECT_TRUE(registry.Find("Game", "LevelId")->readOnly());
    gameSet.reset(); // the scene closed
    // Dropping the set is enough to take its options away; nothing has to be removed from the
    // registry.
    EXPECT_EQ(registry.Find("Game", "LevelId"), nullptr);
}

TEST_F(DebugOptionsTest, AMissingServiceFailsTheOptionWithItsReasonAndNeverThrowsOutOfThePanel) {
    AddFrameworkSet();
    registry.Add(std::make_shared<debug::DebugOptionsStandardSetupGameScene>(nullptr, nullptr, nullptr));
    // A press reports failure by returning false, and the reason is then found in lastError, led
    // by the option's name.
    EXPECT_FALSE(registry.Press("Ads", "ShowBanner")); // no ad service on this gateway
    EXPECT_NE(registry.lastError().find("ShowBanner: the ad service is not there"), std::string::npos);
    EXPECT_FALSE(registry.Press("Game", "FailGame"));
    EXPECT_NE(registry.lastError().find("game service"), std::string::npos);
    // The options that handle a missing service quietly.
    EXPECT_TRUE(registry.Press("Game", "WinGame"));
    // Reading works without a service as well and gives zero or an empty text.
    EXPECT_EQ(registry.Find("Game", "GameState")->getInteger(), 0); // Ready
    EXPECT_EQ(registry.Find("Game", "Level")->getInteger(), 0);
    EXPECT_EQ(registry.Find("Game", "LevelId")->getText(), "");
    // LevelId is read-only, so the write is refused whatever the text.
    EXPECT_FALSE(registry.SetText("Game", "LevelId", "x"));
    // An unknown name is an ordinary failure too, not an exception.
    EXPECT_FALSE(registry.Press("Game", "NoSuchOption"));
    // The same reason also goes to the log under the panel's name.
    EXPECT_TRUE(Logged("DeveloperPanel: ShowBanner: the ad service is not there"));
}

TEST_F(DebugOptionsTest, ClearingGameDataKeepsTheProtectedKeysAndClearingAllDataDoesNot) {
    AddFrameworkSet();
    // The keys come from the framework's own list by position, so the test follows a renamed key
    // but needs at least two entries.
    const std::string account(framework::PreferenceUtils::ProtectedKeys[0]);
    const std::string registryKey(framework::PreferenceUtils::ProtectedKeys[1]);
    auto fill = [&] {
        engine::PlayerPrefs::SetString(account, "acc-1");
        engine::PlayerPrefs::SetString(registryKey, "{}");
        // An unprotected key, there to show that the first clearing removed something at all.
        engine::PlayerPrefs::SetInt("Game.Something", 4);
    };
    fill();
    EXPECT_TRUE(registry.Press("Sondel", "ClearSaveGameData"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(account), "acc-1");
    EXPECT_EQ(engine::PlayerPrefs::GetString(registryKey), "{}");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Game.Something"));
    EXPECT_TRUE(Logged("Game data cleared successfully!"));

    // The first press took the unprotected key away, so the data is filled in again and both
    // clearings start from the same state.
    fill();
    EXPECT_TRUE(registry.Press("Sondel", "ClearSaveAllData"));
    // The protected keys do not survive this one, which is the difference between the two buttons.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(account));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(registryKey));
    EXPECT_TRUE(Logged("Save data cleared successfully!"));
}

TEST_F(DebugOptionsTest, TheAccountIdGoesToTheClipboard) {
    auto session = std::make_shared<AccountSession>();
    session->accountId = "sondel-42";
    gateway->services.session = session;
    AddFrameworkSet();
    EXPECT_TRUE(registry.Press("Sondel", "GetSondelAccountId"));
    EXPECT_EQ(engine::Clipboard::GetText(), "sondel-42");
    // Logged looks at one entry at a time, so the two lines of this text must be written as a
    // single message, line break included.
    EXPECT_TRUE(Logged("Sondel account id copied to clipboard successfully!\nSondel Account Id: sondel-42"));
}

TEST_F(DebugOptionsTest, TestNotificationSchedulesOneInFiveSecondsAndQueuesOneForTheBackground) {
    auto notifications = std::make_shared<RecordingNotifications>();
    gateway->services.notification = notifications;
    auto set = AddFrameworkSet();
    // Taken before the press, so the delivery time lies 5 seconds after this moment plus whatever
    // the press itself took; the half second of tolerance covers that.
    const auto before = core::DeviceClock::Current().utcNow();
    EXPECT_TRUE(registry.Press("Framework", "TestNotification"));
    // The press only starts the work, and frames have to run before its task is finished.
    RunFrames(2);
    // The task is checked first: were it still running, the empty lists below would say nothing
    // about the notifications.
    ASSERT_TRUE(set->notificationTest().IsCompletedSuccessfully());
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    ASSERT_EQ(notifications->queued.size(), 1u);
    const auto& first = *notifications->scheduled[0];
    EXPECT_EQ(first.Title(), "Test Notification #1");
    EXPECT_EQ(first.Tag(), "TestNotificationImmediate");
    EXPECT_TRUE(first.AutoClear());
    ASSERT_TRUE(first.DeliveryTime());
    // The delivery time is a point in time, so the distance from before is turned into seconds and
    // compared as a number.
    EXPECT_NEAR(std::chrono::duration<double>(*first.DeliveryTime() - before).count(), 5.0, 0.5);
    const auto& second = *notifications->queued[0];
    EXPECT_EQ(second.Title(), "Test Notification #2 (Queue Mode)");
    // The queued notification carries a delay of 15 seconds, whereas the first one carries a point
    // in time.
    EXPECT_EQ(second.AfterTime(), std::chrono::system_clock::duration(std::chrono::seconds(15)));
    EXPECT_TRUE(Logged("Successfully created two test notifications:"));

    // Refused: nothing is scheduled.
    notifications->granted = false;
    // Emptied so that the check below speaks of the second press alone.
    notifications->scheduled.clear();
    // A refused permission is not a failed option: the press still succeeds and the refusal is
    // found in the log.
    EXPECT_TRUE(registry.Press("Framework", "TestNotification"));
    RunFrames(2);
    EXPECT_TRUE(notifications->scheduled.empty());
    EXPECT_TRUE(Logged("Notification permission was not granted. Test notifications won't be scheduled."));
}

TEST_F(DebugOptionsTest, RatingWithoutAServiceAndABillingTesterWithoutItsTemplateOnlyLog) {
    bool asked = false;
    // The callback answers false, as if no popup could be shown; the flag proves that it was
    // asked.
    AddFrameworkSet([&] {
        asked = true;
        return false;
    });
    // Both rating options succeed without a rating service and leave a message instead.
    EXPECT_TRUE(registry.Press("Rating", "ShowRating"));
    EXPECT_TRUE(registry.Press("Rating", "ForceShowRating"));
    EXPECT_TRUE(Logged("Rating service is not ready."));
    EXPECT_TRUE(registry.Press("Billing", "ShowBillingPopup"));
    EXPECT_TRUE(asked);
    // This message is the set's answer to the false returned by the callback.
    EXPECT_TRUE(Logged("Billing debug popup prefab is not registered in KorvelPopupHandler."));
    EXPECT_TRUE(registry.SetText("Ads", "PortfolioName", "PortfolioPromo.Other"));
    EXPECT_EQ(registry.Find("Ads", "PortfolioName")->getText(), "PortfolioPromo.Other");
}

TEST_F(DebugOptionsTest, SaveOptionsDeleteTheSaveFileOrOnlyThePreferences) {
    auto save = std::make_shared<foundation::SaveService>();
    // The option set and the test share one save service, so a value written by an option can be
    // read here before any file exists.
    registry.Add(std::make_shared<debug::DebugOptionsStandardSetupMainScene>(save, nullptr, nullptr, gateway));
    EXPECT_TRUE(registry.SetFlag("Game", "ForceLocalSet", true));
    EXPECT_TRUE(save->Get<bool>(debug::DebugOptionsStandardSetupMainScene::ForceLocalSetKey, false));
    // The file has to be on disk first, or the later check that it is gone would pass without any
    // deletion.
    ASSERT_TRUE(save->Write());
    ASSERT_TRUE(std::filesystem::exists(save->SaveFullPath()));

    engine::PlayerPrefs::SetInt("SomePreference", 1);
    // Clearing preferences and deleting the save are separate: this press empties the preferences
    // alone.
    EXPECT_TRUE(registry.Press("Save", "ClearPreferences"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SomePreference"));
    EXPECT_TRUE(std::filesystem::exists(save->SaveFullPath())); // the save file is left alone

    EXPECT_TRUE(registry.Press("Save", "DeleteSave"));
    EXPECT_FALSE(std::filesystem::exists(save->SaveFullPath()));
    // The value is gone from the running service as well, not just from the disk, so the flag
    // falls back to false.
    EXPECT_FALSE(registry.Find("Game", "ForceLocalSet")->getFlag());
    // A new start reads an empty save.
    foundation::SaveService restarted;
    // A second service has no memory of the first one's values, so this would find the key if it
    // had stayed in the file.
    EXPECT_FALSE(restarted.Has(debug::DebugOptionsStandardSetupMainScene::ForceLocalSetKey));
}

TEST_F(DebugOptionsTest, TimeScaleAndLogFilterDriveTheLoopAndTheLog) {
    registry.Add(std::make_shared<debug::DebugOptionsStandardSetupMainScene>(nullptr, nullptr, nullptr, gateway));
    EXPECT_TRUE(registry.SetNumber("Game", "TimeScale", 0.5));
    EXPECT_DOUBLE_EQ(loop.clock().timeScale(), 0.5);
    // The write is accepted and the value raised to the limit: -3 becomes 0, which stops the time.
    EXPECT_TRUE(registry.SetNumber("Game", "TimeScale", -3)); // no negative time
    EXPECT_DOUBLE_EQ(loop.clock().timeScale(), 0.0);
    // The threshold belongs to the whole process, so it is kept here and put back below; otherwise
    // later tests would run with errors only on the console.
    const auto threshold = core::Log::ConsoleThreshold();
    // The option takes the filter as a number, and 3 means that errors are the lowest level shown.
    EXPECT_TRUE(registry.SetInteger("Debug", "DebugFilterType", 3));
    EXPECT_EQ(core::Log::ConsoleThreshold(), core::LogSeverity::Error);
    core::Log::SetConsoleThreshold(threshold);
    EXPECT_FALSE(registry.Press("Game", "LoadGameScene")); // no scene service in this test
    EXPECT_FALSE(registry.Press("Game", "SignOut"));
}

TEST_F(DebugOptionsTest, ClearCacheEmptiesTheCacheFoldersAndKeepsThem) {
    // This comes before the folders are made and the cache directories are asked for, so that the
    // temporary cache lies inside the test's own folder.
    engine::Paths::SetTemporaryCachePath(folder.path() / "cache");
    engine::Paths::EnsureFolders();
    registry.Add(std::make_shared<debug::DebugOptionsStandardSetupMainScene>(nullptr, nullptr, nullptr, gateway));
    const auto temp = std::filesystem::path(cloud::CacheService::TEMP_CACHE_DIR());
    const auto persistent = std::filesystem::path(cloud::CacheService::PERSISTENT_CACHE_DIR());
    // Both directories get a file at the top and one in a subfolder, so deleting only the
    // top-level files would not pass.
    for (const auto& dir : {temp, persistent}) {
        std::filesystem::create_directories(dir / "sub");
        // The stream is a temporary and closes at the end of the statement, so no open file stands
        // in the way of the clearing.
        std::ofstream(dir / "sub" / "entry") << "x";
        std::ofstream(dir / "top") << "y";
    }
    EXPECT_TRUE(registry.Press("Game", "ClearCache"));
    for (const auto& dir : {temp, persistent}) {
        // The folder itself has to remain, since an option that removed it whole would also leave
        // no entries behind.
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_TRUE(std::filesystem::is_empty(dir));
    }
}

TEST_F(DebugOptionsTest, GameStateWritesFireTheSignalAndTheTargetWordPositionsReachTheData) {
    auto bus = std::make_shared<core::SignalBus>();
    // The signal is declared before anyone subscribes to it or the game service gets the bus.
    bus->DeclareSignal<foundation::GameStateSignal>();
    std::vector<foundation::GameState> states;
    // Subscribing before Construct means that a signal fired during construction would show up in
    // the list too. The handle is kept in a local so that the subscription is held through the
    // test.
    auto sub = bus->Subscribe<foundation::GameStateSignal>(
        [&](const foundation::GameStateSignal& s) { states.push_back(s.GameState()); });
    auto game = std::make_shared<foundation::GameService>();
    game->Construct(bus, nullptr, {}, {}, {}, {});
    registry.Add(std::make_shared<debug::DebugOptionsStandardSetupGameScene>(game, nullptr, nullptr));
    // The panel handles the state as a plain integer, hence the cast here and when reading it
    // back.
    EXPECT_TRUE(registry.SetInteger("Game", "GameState", static_cast<int>(foundation::GameState::Paused)));
    EXPECT_TRUE(registry.Press("Game", "WinGame"));
    EXPECT_EQ(registry.Find("Game", "GameState")->getInteger(), static_cast<int>(foundation::GameState::Won));
    // Exactly two signals in this order: one for the written state and one for the win, with
    // nothing sent in between.
    EXPECT_EQ(states, (std::vector<foundation::GameState>{foundation::GameState::Paused, foundation::GameState::Won}));
    // Stored in the set until its button is pressed; without a data service the press fails.
    EXPECT_TRUE(registry.SetInteger("TargetWord", "TargetWordIndex", 7));
    // The value reads back although no service has seen it, because the set keeps it.
    EXPECT_EQ(registry.Find("TargetWord", "TargetWordIndex")->getInteger(), 7);
    // This set was built without a data service, so the buttons that would pass the stored values
    // on fail.
    EXPECT_FALSE(registry.Press("TargetWord", "UpdateTargetWordIndex"));
    EXPECT_FALSE(registry.Press("TargetWord", "OverwriteTargetWord"));
}

} // namespace
