#pragma once
// A game scene in miniature for playing levels in code: stand-ins behind the level core's ports, the
// real level service, level saves and level scene (board, keyboard, input row, target-word row).
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/ProgressionEvent.h"
#include "app/LevelScene.h"
#include "board/BoardSignals.h"
#include "board/DefaultBoardHandler.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "core/di/DiContainer.h"
#include "core/reactive/ReactiveProperty.h"
#include "core/signals/SignalBusInstaller.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/game/GameStateSignal.h"
#include "level/LevelHandlers.h"
#include "level/LevelService.h"
#include "level/LevelText.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace leveltest {

using namespace level;

// Stands in for a word that is settled during play. Started without a word, it answers rows below
// limitRow_ with all Wrong, then fixes finalWord_ and gives no statuses from there on. After Init
// with -1 and no word, rows 0, 1 and 2 miss and row 3 settles the word.
class FakeEscapingWord : public IEscapingWord {
public:
    // The level and the row are held by reference, so both must outlive any call that can still
    // settle the word.
    FakeEscapingWord(ILevel& level, board::ITargetWordDemonstrator& row, std::u16string finalWord)
        : level_(level), row_(row), finalWord_(std::move(finalWord)) {}
    // A non-empty target counts as already settled, and a given found list replaces the one held.
    // The result is the limit in force: -1 comes back as 3, while 5 stays 5.
    std::int32_t Init(const std::u16string& target, std::int32_t limitRow,
                      std::optional<std::vector<SavedFoundIndex>> found) override {
        target_ = target;
        if (found) found_ = *found;
        limitRow_ = limitRow == -1 ? 3 : limitRow;
        ++initCalls;
        return limitRow_;
    }
    std::optional<std::vector<TileStatus>> Escape(const std::u16string& word, std::int32_t row) override {
        // Once the word is settled there is nothing left to dodge, and the empty optional tells
        // the caller that no statuses come from here.
        if (!target_.empty()) return std::nullopt;
        if (row < limitRow_) {
            // Each dodged row adds one record made from the guess's first letter, so
            // FoundIndices() grows with the misses.
            found_.push_back(SavedFoundIndex{word[0], 0, 1});
            return std::vector<TileStatus>(word.size(), TileStatus::Wrong);
        }
        SetTargetWord();
        return std::nullopt;
    }
    // Settles the word at most once. The first call writes it into the level's details and shows
    // it in the target row; later calls, or calls after Init brought a word, return the held word
    // and touch neither.
    std::u16string SetTargetWord() override {
        if (target_.empty()) {
            target_ = finalWord_;
            level_.LevelDetails()->targetWord = target_;
            row_.SetLetters(target_);
        }
        return target_;
    }
    std::vector<SavedFoundIndex> FoundIndices() const override { return found_; }

    int initCalls = 0;

private:
    ILevel& level_;
    board::ITargetWordDemonstrator& row_;
    std::u16string finalWord_;
    std::u16string target_;
    std::vector<SavedFoundIndex> found_;
    std::int32_t limitRow_ = 3;
};

// Scripts the words a level asks for. Fill targets, daily or hardWord before the load that needs
// them; the other lists and counters show what was requested and used.
class FakeWords : public ILevelWords {
public:
    // The call is noted before the early returns, so calls holds assisted requests too. A positive
    // percent leaves the queue alone; other requests take the front of targets, and CRANE once it
    // is empty. With targets SLATE and GHOST, the third such request gets CRANE.
    std::u16string GetTargetWord(std::int32_t letterCount, float assistedPercent) override {
        calls.emplace_back(letterCount, assistedPercent);
        if (assistedPercent > 0) return u"";
        if (targets.empty()) return u"CRANE";
        auto w = targets.front();
        targets.pop_front();
        return w;
    }
    std::u16string GetAssistedTargetWord(const std::u16string& firstWord) override {
        assistedFrom.push_back(firstWord);
        return assistedWord;
    }
    // A date missing from daily gets a word of fallback letters, all Z, so 5 gives ZZZZZ: the
    // length fits, and the text shows that no date matched.
    core::Task<std::u16string> GetDailyTargetWord(int year, int month, int day,
                                                  std::int32_t fallback) override {
        auto it = daily.find({year, month, day});
        if (it != daily.end()) co_return it->second;
        co_return std::u16string(static_cast<std::size_t>(fallback), u'Z');
    }
    void SaveWordAsUsed(const std::u16string& word) override {
        ++savedAsUsed;
        usedWords.push_back(word);
    }
    void ResetTargetWord() override { ++resets; }
    // hardWord is passed on at this moment, so changing it later does not affect an object already
    // made. lastEscaping holds just the newest object, for the test to inspect.
    std::shared_ptr<IEscapingWord> CreateEscapingWord(std::int32_t, ILevel& level,
                                                      board::ITargetWordDemonstrator& row) override {
        lastEscaping = std::make_shared<FakeEscapingWord>(level, row, hardWord);
        return lastEscaping;
    }

    std::deque<std::u16string> targets;
    std::u16string assistedWord = u"SLATE";
    std::u16string hardWord = u"GHOST";
    std::map<std::tuple<int, int, int>, std::u16string> daily;
    std::vector<std::pair<std::int32_t, float>> calls;
    std::vector<std::u16string> assistedFrom;
    std::vector<std::u16string> usedWords;
    std::shared_ptr<FakeEscapingWord> lastEscaping;
    int savedAsUsed = 0;
    int resets = 0;
};

// Replaces scene loading by building the scene objects directly. root follows the newest scene,
// and the rig's accessors go through it.
class FakeScenes : public ILevelScenes {
public:
    core::Task<void> LoadScene(LevelType type, int order, bool) override {
        // Works once: the flag is cleared before the throw, so a retry succeeds. A failed load is
        // neither added to loads nor given a scene.
        if (failNextLoad) {
            failNextLoad = false;
            throw std::runtime_error("the level scene did not load");
        }
        loads.emplace_back(type, order);
        // The rig's container becomes the parent of the scene, which is why SetUp must have stored
        // it here before the first load.
        auto parent = container.lock();
        root = BuildLevelSceneObjects(parent).GetComponent<level::LevelSceneRoot>();
        co_await core::Tasks::NextFrame();
    }
    // A load by name counts as leaving the level scene: the request goes to unloads and the
    // current root, if there is one, is destroyed. The task ends a frame later, so the caller has
    // to run frames, as Await does.
    core::Task<void> LoadScene(const std::string& name, int order, bool) override {
        unloads.emplace_back(name, order);
        if (auto* r = root.Get()) engine::Object::Destroy(r->gameObject());
        co_await core::Tasks::NextFrame();
    }
    void SetIsSceneActivated(bool value) override { activated = value; }
    bool failNextLoad = false;

    // Weak, because this object is itself bound in that container, and a shared pointer back could
    // keep both alive.
    std::weak_ptr<core::DiContainer> container;
    engine::ObjectRef<level::LevelSceneRoot> root;
    std::vector<std::pair<LevelType, int>> loads;
    std::vector<std::pair<std::string, int>> unloads;
    bool activated = false;
};

// Holds the player's progress as plain fields. A result moves just what the methods below write;
// failStreak and storedFailStreak keep the values a test gave them, even after a loss.
class FakePlayer : public ILevelPlayer {
public:
    bool HasUser() const override { return hasUser; }
    std::int32_t CurrentLevelIndex() const override { return levelIndex; }
    std::int32_t FailStreak() const override { return failStreak; }
    std::int32_t CurrentWinStreak() const override { return winStreak; }
    std::int32_t StoredFailStreak() const override { return storedFailStreak; }
    BoosterBalances Boosters() const override { return boosters; }
    // A test that seeds dailyProgress must use the key form SetDailyProgress writes, such as
    // 2025/03/01 for March 2025. An unknown key reads as 0.
    std::int64_t DailyProgress(const std::string& key) const override {
        auto it = dailyProgress.find(key);
        return it == dailyProgress.end() ? 0 : it->second;
    }
    // Raising levelIndex here is what moves the player on, since it is the index reported to the
    // service afterwards.
    void OnDefaultLevelSuccess(std::int32_t guessStep) override {
        successSteps.push_back(guessStep);
        ++levelIndex;
        ++winStreak;
    }
    void OnDefaultLevelFail() override {
        ++fails;
        winStreak = 0;
    }
    // The map keeps the latest value for a month, while dailyWrites keeps each call in order, so a
    // repeated or overwritten value can still be checked.
    void SetDailyProgress(int year, int month, std::int64_t progress) override {
        dailyProgress[fmt::format("{:04}/{:02}/01", year, month)] = progress;
        dailyWrites.emplace_back(year, month, progress);
    }
    std::int32_t HardLevelIndex() const override { return hardLevelIndex; }
    void SetHardLevelIndex(std::int32_t v) override { hardLevelIndex = v; }
    void SetLastLosedLevel(std::int32_t v) override { lastLosedLevel = v; }
    std::int32_t AddLevelStartPopupTryAppearCounter() override { return ++popupCounter; }

    bool hasUser = true;
    std::int32_t levelIndex = 0, failStreak = 0, winStreak = 0, storedFailStreak = 0;
    // lastLosedLevel starts at -1 so that a loss of level 0 can be told from no loss.
    std::int32_t hardLevelIndex = 0, lastLosedLevel = -1, popupCounter = 0;
    BoosterBalances boosters;
    std::map<std::string, std::int64_t> dailyProgress;
    std::vector<std::int32_t> successSteps;
    std::vector<std::tuple<int, int, std::int64_t>> dailyWrites;
    int fails = 0;
};

// Counts popups without showing any. Its tasks complete at once, so game code that awaits one is
// not held up by a player's choice.
class FakePopups : public ILevelPopups {
public:
    // Brings no answer with it; a test gives one through AnswerSecondChance.
    core::Task<void> ShowSecondChancePopup() override {
        ++secondChanceShown;
        co_return;
    }
    core::Task<void> ShowEndGamePopup(EndGamePopupKind kind, LevelService* service) override {
        endGame.push_back(kind);
        // A plain pointer that owns nothing; it is good only while the service lives.
        endGameService = service;
        co_return;
    }
    core::Task<void> ShowTransitionPopup() override {
        ++transitionShown;
        co_return;
    }
    core::Task<void> HideTransitionPopup() override {
        ++transitionHidden;
        co_return;
    }
    void HideRaycastBlockerPopup() override { ++raycastHidden; }
    void TryStartLevelStartPopupSequence() override { ++levelStartSequences; }
    void ShowStorePopup() override { ++storeShown; }

    int secondChanceShown = 0, transitionShown = 0, transitionHidden = 0, raycastHidden = 0;
    int levelStartSequences = 0, storeShown = 0;
    std::vector<EndGamePopupKind> endGame;
    LevelService* endGameService = nullptr;
};

// Keeps the history of game states and passes each change on as a signal.
class FakeGame : public ILevelGame {
public:
    explicit FakeGame(std::shared_ptr<core::SignalBus> bus) : bus_(std::move(bus)) {}
    void StartGame() override { SetState(foundation::GameState::Playing); }
    void SetState(foundation::GameState state) override {
        // Recorded before the signal goes out, so a subscriber that looks at states already finds
        // the new one at the back.
        states.push_back(state);
        bus_->Fire(foundation::GameStateSignal(state));
    }
    std::vector<foundation::GameState> states;

private:
    std::shared_ptr<core::SignalBus> bus_;
};

// Keeps reported events in call order, reduced to their progression type. Properties hold the last
// value per name, so an earlier value cannot be checked after a second write.
class FakeAnalytics : public ILevelAnalytics {
public:
    void OnGameStarted(const framework::analytics::GameEvent& e) override {
        started.push_back(e.ProgressionType);
        lastProgression02 = e.Progression02;
    }
    void OnGamePlayed(const framework::analytics::GameEvent& e) override {
        played.push_back(e.ProgressionType);
    }
    void SetUserProperty(const std::string& p, const std::string& v) override { properties[p] = v; }
    void OnLevelCompleted() override { ++completed; }
    core::Task<bool> ShowInterstitial(const std::string& placement) override {
        interstitials.push_back(placement);
        co_return true;
    }
    std::vector<std::string> started, played, interstitials;
    std::map<std::string, std::string> properties;
    std::string lastProgression02;
    int completed = 0;
};

class FakeChests : public ILevelChests {
public:
    void AddLevelChestProgress(int amount) override { added += amount; }
    int added = 0;
};

class FakeLocale : public ILevelLocale {
public:
    std::string CurrentLocaleCode() const override { return locale; }
    std::vector<std::string> AvailableLocaleCodes() const override { return {"en", "fr", "de"}; }
    // Just two month keys have a text; other keys come back unchanged, so an expected string can
    // be built from the key itself.
    std::u16string GetLocalizedString(const std::string& key, const std::string&) const override {
        if (key == "month-1") return u"January";
        if (key == "month-3") return u"March";
        return FromUtf8(key);
    }
    // The ending is the same for each number: 3 gives 3th, and expected texts have to match that.
    std::u16string GetOrdinalNumberLocale(int number) const override {
        return FromUtf8(std::to_string(number) + "th");
    }
    std::string locale = "en";
};

class FakeLevelSet : public ILevelSet {
public:
    // Hands out the property itself, not a copy, so a SetValue made by SetLevels is seen by
    // whoever watches it.
    core::ReactiveProperty<std::shared_ptr<LevelData>>& Level() override { return level; }
    core::ReactiveProperty<std::shared_ptr<LevelData>> level;
};

class FakeConfig : public ILevelConfig {
public:
    // Returns a copy, so a change to values shows at the next call and not in a copy taken
    // earlier.
    LevelConfigValues Values() const override { return values; }
    LevelConfigValues values;
};

// Takes rows before the assist settings, whereas the LevelBase constructor wants them last.
// Entry(3) is a default level of order 3 with 5 letters and 6 rows.
inline std::shared_ptr<level::LevelBase> Entry(std::int32_t order, std::int32_t letters = 5,
                                               std::int32_t rows = 6, bool assisted = false,
                                               float percent = 0.0f) {
    return std::make_shared<level::LevelBase>(LevelType::Default, order, letters, assisted, percent, rows);
}

// The whole rig. Tests type through the stand-in keyboard and drive the manual clock.
class LevelRig : public testsupport::SceneFixture {
protected:
    // The order matters: signals are declared before anything can fire them, and the interfaces
    // are bound before Initialize and the first Resolve of the service.
    void SetUp() override {
        // Comes first so that preferences land in this test's own folder and counts from another
        // test are not read.
        engine::Paths::SetPersistentDataPath(prefsFolder.path());
        container = core::DiContainer::Create();
        core::SignalBusInstaller::Install(*container);
        bus = container->Resolve<core::SignalBus>();
        bus->DeclareSignal<foundation::GameStateSignal>().OptionalSubscriber();
        bus->DeclareSignal<LevelStartedSignal>().OptionalSubscriber();
        bus->DeclareSignal<LevelCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::SecondChanceButtonClickSignal>().OptionalSubscriber();
        game = std::make_shared<FakeGame>(bus);
        scenes->container = container;
        container->Bind<ILevelWords>().FromInstance(words);
        container->Bind<ILevelScenes>().FromInstance(scenes);
        container->Bind<ILevelPlayer>().FromInstance(player);
        // Read once, so withPopups has to be set before SetUp runs, for example in a fixture's
        // constructor.
        if (withPopups) container->Bind<ILevelPopups>().FromInstance(popups);
        container->Bind<ILevelGame>().FromInstance(game);
        container->Bind<ILevelAnalytics>().FromInstance(analytics);
        container->Bind<ILevelChests>().FromInstance(chests);
        container->Bind<ILevelLocale>().FromInstance(locale);
        container->Bind<ILevelSet>().FromInstance(levelSet);
        container->Bind<ILevelConfig>().FromInstance(config);
        container->Bind<LevelSaveService>().AsSingle();
        container->BindInterfacesAndSelfTo<LevelService>().AsSingle();
        container->Initialize();
        service = container->Resolve<LevelService>();
        saves = container->Resolve<LevelSaveService>();
    }

    void TearDown() override {
        // The scene goes before the container it was built under. The check covers tests that
        // loaded nothing or have already unloaded.
        if (auto* r = scenes->root.Get()) engine::Object::DestroyImmediate(r->gameObject());
        container->Dispose();
    }

    // Publishes a new set as a whole, replacing the earlier one. The service has taken it in when
    // this returns, so Levels() can be checked without running a frame.
    void SetLevels(std::vector<std::shared_ptr<level::LevelBase>> entries) {
        levelSet->level.SetValue(std::make_shared<LevelData>(LevelData{std::move(entries)}));
    }

    // Starts a load and runs frames until it has finished.
    void Await(core::Task<void> task, int maxFrames = 120) {
        // Stops as soon as the task completes, and after maxFrames at the latest, so a stuck load
        // fails the test instead of hanging it.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i)
            RunFrames(1);
        // Fails on a timeout as well as on a task that ended with an error. A fatal assertion
        // leaves only this helper, so the test body goes on with its next line.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    // Null while no level scene exists. The accessors below do not check for that, so they may be
    // called only after a load.
    std::shared_ptr<core::DiContainer> Scene() const {
        return scenes->root ? scenes->root->container : nullptr;
    }
    // Belongs to the scene loaded now. A reload builds another scene, so fetch this again instead
    // of keeping the reference.
    board::KeyboardHandler& Keyboard() const { return *Scene()->Resolve<board::KeyboardHandler>(); }
    board::DefaultBoardHandler& Board() const { return *Scene()->Resolve<board::DefaultBoardHandler>(); }
    board::TargetWordDemonstrator& TargetRow() const {
        return *Scene()->Resolve<board::TargetWordDemonstrator>();
    }
    // Board events such as boosters are fired on this bus, resolved through the scene, while
    // AnswerSecondChance fires on the rig's own.
    std::shared_ptr<core::SignalBus> SceneBus() const { return Scene()->Resolve<core::SignalBus>(); }
    // Does not own the handler; ask again after a load, since the pointer follows the service's
    // current value.
    IAnyLevelHandler* Handler() const { return service->CurrentLevelHandler.Get(); }

    // Types a word and presses enter.
    void Guess(const std::u16string& word) {
        for (auto c : word)
            Keyboard().PressLetter(c);
        // No frame is run here. Endings that come after a delay need RunSeconds before they can be
        // checked.
        Keyboard().PressEnter();
    }

    void AnswerSecondChance(bool canContinue) {
        bus->Fire(board::SecondChanceButtonClickSignal{canContinue});
    }

    std::string SavedKey(const std::string& id, const std::string& loc = "en") const {
        return saves->KeyFor(id, loc);
    }

    bool withPopups = true;
    // Declared before the container and the services, so it is destroyed after them and the folder
    // outlasts its users.
    test::TempFolder prefsFolder;
    std::shared_ptr<core::DiContainer> container;
    std::shared_ptr<core::SignalBus> bus;
    std::shared_ptr<FakeWords> words = std::make_shared<FakeWords>();
    std::shared_ptr<FakeScenes> scenes = std::make_shared<FakeScenes>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    std::shared_ptr<FakeGame> game;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeChests> chests = std::make_shared<FakeChests>();
    std::shared_ptr<FakeLocale> locale = std::make_shared<FakeLocale>();
    std::shared_ptr<FakeLevelSet> levelSet = std::make_shared<FakeLevelSet>();
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    std::shared_ptr<LevelService> service;
    std::shared_ptr<LevelSaveService> saves;
};

} // namespace leveltest
