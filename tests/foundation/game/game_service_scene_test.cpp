/*
 * Drives the game service through its state changes and its start-up choice, using fakes for the
 * player, menus, levels, popups and configuration. The fakes write into one shared journal, so a
 * test can check the order of calls across them, while a bus subscription collects the fired
 * states. Initialize does its work only after the frame ends, so tests call it, run a frame and
 * then look. A level load stays pending until the test completes it, which splits the checks into
 * before and after loading.
 */
#include "foundation/game/GameService.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "core/tasks/TaskCompletionSource.h"
#include "foundation/game/GameStateSignal.h"
#include "support/SceneFixture.h"

namespace {

using foundation::GameState;

// One list shared by the fakes; separate lists would lose the order between, say, clearing the
// flag and loading the level.
struct Journal {
    std::vector<std::string> lines;
};

class FakePlayer final : public foundation::IGamePlayer {
public:
    explicit FakePlayer(Journal& j) : journal(j) {}
    bool IsNewUser() const override { return isNewUser; }
    void SetIsNewUser(bool value) override {
        isNewUser = value;
        journal.lines.push_back(value ? "new-user" : "not-new-user");
    }
    std::int32_t CurrentLevelIndex() const override { return levelIndex; }
    Journal& journal;
    bool isNewUser = true;
    std::int32_t levelIndex = 0;
};

class FakeMenus final : public foundation::IGameMenus {
public:
    explicit FakeMenus(Journal& j) : journal(j) {}
    void ShowHomeMenu() override { journal.lines.push_back("show-home"); }
    void HideHomeMenu(std::optional<float> duration) override {
        // Only the presence of a duration is recorded, not its value: "hide-home-now" means one
        // was passed.
        journal.lines.push_back(duration ? "hide-home-now" : "hide-home");
    }
    Journal& journal;
};

class FakeLevels final : public foundation::IGameLevels {
public:
    explicit FakeLevels(Journal& j) : journal(j) {}
    std::optional<level::LevelType> CurrentLevelType() const override { return type; }
    core::Task<void> LoadCurrentLevel() override {
        journal.lines.push_back("load-level");
        // The task stays pending until a test sets a result or an exception on loaded, so the test
        // decides when loading ends.
        return loaded.GetTask();
    }
    Journal& journal;
    std::optional<level::LevelType> type = level::LevelType::Default;
    core::TaskCompletionSource<void> loaded;
};

class FakePopups final : public foundation::IGamePopups {
public:
    explicit FakePopups(Journal& j) : journal(j) {}
    void ShowTutorialPopup() override { journal.lines.push_back("tutorial-popup"); }
    Journal& journal;
};

class FakeConfig final : public foundation::IGameConfig {
public:
    bool IsDirectGameplay() const override { return direct; }
    bool direct = false;
};

class GameServiceTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // The signal is declared before it is subscribed to, and both come before Construct, so no
        // state fired by the service is missed.
        bus->DeclareSignal<foundation::GameStateSignal>();
        bus->Subscribe<foundation::GameStateSignal>(
               [this](const foundation::GameStateSignal& s) { fired.push_back(s.GameState()); })
            .Forget();
        service.Construct(bus, user, core::Optional<foundation::IGameMenus>(menus),
                          core::Optional<foundation::IGameLevels>(levels),
                          core::Optional<foundation::IGamePopups>(popups),
                          core::Optional<foundation::IGameConfig>(config));
    }
    void TearDown() override { service.Dispose(); }

    // Declared ahead of the fakes because they keep a reference to it: it must be built before
    // them and destroyed after them.
    Journal journal;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<FakePlayer> user = std::make_shared<FakePlayer>(journal);
    std::shared_ptr<FakeMenus> menus = std::make_shared<FakeMenus>(journal);
    std::shared_ptr<FakeLevels> levels = std::make_shared<FakeLevels>(journal);
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>(journal);
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    std::vector<GameState> fired;
    foundation::GameService service;
};

TEST_F(GameServiceTest, EverySetFiresASignalAlsoForTheSameState) {
    // The repeated call must give a second Playing entry; listeners cannot take a signal as proof
    // that the state changed.
    service.ResumeGame();
    service.ResumeGame();
    service.PauseGame();
    service.WinGame();
    service.FailGame();
    service.SkipGame();
    EXPECT_EQ(fired, (std::vector<GameState>{GameState::Playing, GameState::Playing, GameState::Paused,
                                             GameState::Won, GameState::Failed, GameState::Skipped}));
    EXPECT_TRUE(service.IsGameSkipped());
}

TEST_F(GameServiceTest, StartGameClearsTheNewPlayerFlagAlsoForAReturningPlayer) {
    user->isNewUser = false;
    service.StartGame();
    // The flag is written without looking at its old value, so the call shows up although it was
    // already false.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"not-new-user"});
    EXPECT_TRUE(service.IsGamePlaying());
}

struct HomeCase {
    const char* name;
    bool isNewUser;
    bool direct;
    int levelIndex;
};

TEST_F(GameServiceTest, HomeMenuUnlessABrandNewPlayerGoesStraightIntoPlay) {
    // Going straight into play needs a new player, direct gameplay and level index 0 together.
    // Three of the cases break just one of these, and "returning player" breaks them all.
    for (const HomeCase& c : {HomeCase{"returning player, direct gameplay", false, true, 0},
                              HomeCase{"returning player", false, false, 3},
                              HomeCase{"new player past the first level", true, true, 1},
                              HomeCase{"new player without direct gameplay", true, false, 0}}) {
        // The same service is initialized again for each case, so entries of the previous one have
        // to go first.
        journal.lines.clear();
        user->isNewUser = c.isNewUser;
        config->direct = c.direct;
        user->levelIndex = c.levelIndex;
        service.Initialize();
        EXPECT_EQ(journal.lines, std::vector<std::string>{}) << c.name; // only after the end of the frame
        RunFrames(1);
        EXPECT_EQ(journal.lines, std::vector<std::string>{"show-home"}) << c.name;
        EXPECT_EQ(service.CurrentGameState(), GameState::Ready) << c.name;
    }
}

TEST_F(GameServiceTest, DirectGameplayClearsTheFlagBeforeTheLevelLoadsAndShowsTheTutorialAfter) {
    config->direct = true;
    service.Initialize();
    RunFrames(1);
    // The load is still pending here, so the tutorial popup must not be in the list yet.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"not-new-user", "hide-home-now", "load-level"}));
    levels->loaded.TrySetResult();
    RunFrames(1);
    EXPECT_EQ(journal.lines.back(), "tutorial-popup");
    EXPECT_EQ(service.CurrentGameState(), GameState::Ready);
    // This path leaves the game at Ready, with Ready fired once; showing the tutorial does not
    // start play.
    EXPECT_EQ(fired, std::vector<GameState>{GameState::Ready});
}

TEST_F(GameServiceTest, ANewPlayerOnATutorialLevelStartsItAndHidesTheHomeMenu) {
    // Direct gameplay stays off here, so the tutorial level type alone takes the new player into
    // the level.
    levels->type = level::LevelType::Tutorial;
    service.Initialize();
    RunFrames(1);
    // Unlike with direct gameplay, the new-player flag is not touched until the level has loaded.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"load-level"});
    levels->loaded.TrySetResult();
    RunFrames(1);
    // The game starts first, which clears the flag, and then the home menu is hidden without a
    // given duration.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"load-level", "not-new-user", "hide-home"}));
    EXPECT_TRUE(service.IsGamePlaying());
}

TEST_F(GameServiceTest, AFailedLevelLoadLeavesTheStateReady) {
    levels->type = level::LevelType::Tutorial;
    service.Initialize();
    RunFrames(1);
    // The error is kept in the start-up task and thrown again by Result, while the game never
    // moves on to Playing.
    levels->loaded.TrySetException(std::make_exception_ptr(std::runtime_error("no level scene")));
    RunFrames(1);
    ASSERT_TRUE(service.InitTask().IsCompleted());
    EXPECT_THROW(service.InitTask().Result(), std::runtime_error);
    EXPECT_EQ(service.CurrentGameState(), GameState::Ready);
}

} // namespace
