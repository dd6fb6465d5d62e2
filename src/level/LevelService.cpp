/*
 * Runs the life of a level: levels are built from the level set, one is chosen by the player's
 * current number, loaded with a hard-level verdict and bound to the scene's handler. Initialize
 * subscribes to the set, and loading waits on the flag that a delivered set raises. Once a handler
 * registers, its events drive analytics, signals, player progress and game state until the level
 * ends. CurrentLevel ties these steps together: selection, daily loading and dummies replace it,
 * and a reload reads it to know what to load again.
 */
#include "level/LevelService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "analytics/ProgressionEvent.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "level/DailyLevel.h"
#include "level/DefaultLevel.h"
#include "level/TestLevel.h"
#include "level/words/HardLevelRule.h"

namespace level {

// The settings parameter hides the member of the same name. A missing record is replaced by an
// empty one, so Dispose can write to settings without a null test.
LevelService::LevelService(
    std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<ILevelScenes> sceneService,
    std::shared_ptr<ILevelPlayer> userController, std::shared_ptr<ILevelPopups> popupService,
    std::shared_ptr<ILevelGame> gameService, std::shared_ptr<core::DiContainer> container,
    std::shared_ptr<ILevelSet> levelController, std::shared_ptr<ILevelWords> wordService,
    std::shared_ptr<ILevelAnalytics> analytics, std::shared_ptr<ILevelChests> chestService,
    std::shared_ptr<ILevelConfig> config, std::shared_ptr<Settings> settings)
    : settings(settings ? std::move(settings) : std::make_shared<Settings>()),
      signalBus_(std::move(signalBus)), sceneService_(std::move(sceneService)),
      userController_(std::move(userController)), popupService_(std::move(popupService)),
      gameService_(std::move(gameService)), container_(std::move(container)),
      levelController_(std::move(levelController)), wordService_(std::move(wordService)),
      analytics_(std::move(analytics)), chestService_(std::move(chestService)), config_(std::move(config)) {}

LevelService::~LevelService() {
    if (levelDataSubscription_) levelDataSubscription_->Dispose();
}

void LevelService::Initialize() {
    // A second call keeps the existing subscription. The set reports its current value on
    // subscribing, so InitializeLevelData can run before Initialize returns.
    if (levelDataSubscription_) return;
    levelDataSubscription_ =
        levelController_->Level().Subscribe([this](const std::shared_ptr<LevelData>& data) {
            if (data) InitializeLevelData(*data);
        });
}

// The subscription's callback holds this, so it has to end with the service; resetting the pointer
// lets Initialize subscribe again.
void LevelService::Dispose() {
    settings->testLevel = nullptr;
    if (levelDataSubscription_) {
        levelDataSubscription_->Dispose();
        levelDataSubscription_.reset();
    }
    handlerEvents_.Reset();
}

std::int32_t LevelService::CurrentLevelNumber() const {
    return userController_->CurrentLevelIndex();
}

void LevelService::InjectLevel(const std::shared_ptr<ILevel>& level) {
    if (auto base = std::dynamic_pointer_cast<BaseLevel>(level)) container_->Inject(*base);
}

// Rebuilds the whole list for each delivered set, leaving out null entries and kinds other than
// Default and Daily. Injection comes before selection, and the flag is raised last because
// CheckIsHardLevel takes it to mean that levels_ is ready.
void LevelService::InitializeLevelData(const LevelData& data) {
    core::Log::InfoF("ORIGINAL LEVEL COUNT: {} ", data.Levels.size());
    levels_.clear();
    for (const auto& entry : data.Levels) {
        if (!entry) continue;
        if (entry->LevelType == LevelType::Default)
            levels_.push_back(std::make_shared<DefaultLevel>(entry));
        else if (entry->LevelType == LevelType::Daily)
            levels_.push_back(std::make_shared<DailyLevel>(entry));
        else
            core::Log::Info("Level " + entry->Id + " has a wrong level type!");
    }
    core::Log::InfoF("CASTED LEVEL COUNT: {} ", levels_.size());
    // Thousands of levels share the same collaborators: they are resolved once for all of them.
    std::vector<BaseLevel*> bases;
    bases.reserve(levels_.size());
    for (const auto& level : levels_)
        if (auto* base = dynamic_cast<BaseLevel*>(level.get())) bases.push_back(base);
    container_->InjectEach(bases);
    SelectCurrentLevel();
    IsLevelDataInitialized = true;
}

// Picks the first level whose order equals the player's number, so among duplicates the earlier
// entry wins. Without a match CurrentLevel stays null.
void LevelService::SelectCurrentLevel() {
    CurrentLevel = nullptr;
    const auto number = CurrentLevelNumber();
    for (const auto& level : levels_)
        if (level->LevelBase()->Order == number) {
            CurrentLevel = level;
            break;
        }
}

core::Task<void> LevelService::LoadCurrentLevel() {
    SelectCurrentLevel();
    // No level carries the player's number: a plain, unassisted level of five letters and six rows
    // stands in.
    if (!CurrentLevel) CreateDummyLevel(LevelType::Default, 999, 5, 6, false);
    auto level = CurrentLevel;
    co_await LoadLevel(level, nullptr);
}

core::Task<void> LevelService::LoadDailyLevel(int year, int month, int day, bool isToday) {
    auto entry = std::make_shared<level::LevelBase>(LevelType::Daily, -999, 5, false, 0.0f, 6);
    auto daily = std::make_shared<DailyLevel>(entry);
    // Made current before loading, since the hard-level check reads the assisted flag from
    // CurrentLevel. The level is built for this call and does not join levels_, so it needs its
    // own injection.
    CurrentLevel = daily;
    daily->SetData(year, month, day, isToday);
    InjectLevel(daily);
    std::shared_ptr<ILevel> level = daily;
    co_await LoadLevel(level, nullptr);
}

// The hard-level verdict comes first because the level's own loading takes it as an argument, and
// the game starts once that loading is done. Clearing the ad mark lets ReloadLevelAsync show an ad
// again on a later retry.
core::Task<void> LevelService::LoadLevel(std::shared_ptr<ILevel> level, LoadProgress progress) {
    if (!level) co_return;
    co_await CheckIsHardLevel();
    if (IsHardLevel) userController_->SetHardLevelIndex(CurrentLevelNumber());
    co_await level->LoadLevel(IsHardLevel, std::move(progress));
    level->SetDidShowAds(false);
    gameService_->StartGame();
}

core::Task<bool> LevelService::CheckIsHardLevel() {
    std::function<bool()> levelsReady = [this] { return IsLevelDataInitialized; };
    co_await core::Tasks::WaitUntil(levelsReady, 0.25);
    std::function<bool()> userReady = [this] { return userController_->HasUser(); };
    co_await core::Tasks::WaitUntil(userReady, 0.25);
    if (!IsLevelDataInitialized && !userController_->HasUser()) co_return false;

    const auto config = config_ ? config_->Values() : LevelConfigValues{};
    std::vector<const level::LevelBase*> entries;
    // These pointers are borrowed from levels_. No await lies between here and the rule, so a
    // newly delivered set cannot replace the list in the middle of the check.
    for (const auto& level : levels_)
        entries.push_back(level->LevelBase().get());
    HardLevelRuleInput input;
    input.levelNumber = CurrentLevelNumber();
    input.hardLevelIndex = userController_->HardLevelIndex();
    input.currentWinStreak = userController_->CurrentWinStreak();
    input.currentLevelAssisted =
        CurrentLevel && CurrentLevel->LevelBase() && IsAssistedLevel(*CurrentLevel->LevelBase());
    input.firstNonAssistedPosition = FirstNonAssistedPosition(entries);
    foundation::HardLevelSettings settings;
    settings.hardLevelUnlock = config.hardLevelUnlock;
    settings.hardLevelInterval = config.hardLevelInterval;
    settings.hardLevelMinWinStreak = config.hardLevelMinWinStreak;
    IsHardLevel = IsHardLevelByRule(input, settings);
    co_return IsHardLevel;
}

// A null handler clears the reference and does nothing more. Otherwise handler and level are
// introduced to each other, then the old event links are dropped before new ones are added, so
// registering twice does not report an event twice. Listeners of OnInitializationComplete run with
// the links in place, and the scene is marked active last.
void LevelService::RegisterLevelHandler(IAnyLevelHandler* handler) {
    CurrentLevelHandler = handler;
    auto* h = CurrentLevelHandler.Get();
    if (!h) return;
    h->Initialize(CurrentLevel);
    if (CurrentLevel) CurrentLevel->Init(h);
    handlerEvents_.Reset();
    handlerEvents_ += h->OnLevelStart.Add([this](int n, IAnyLevelHandler* x) { OnLevelStarted(n, x); });
    handlerEvents_ +=
        h->OnLevelComplete.Add([this](int n, IAnyLevelHandler* x, bool ok) { OnLevelCompleted(n, x, ok); });
    handlerEvents_ += h->OnLevelSkip.Add([this](int n, IAnyLevelHandler* x) { OnLevelSkipped(n, x); });
    handlerEvents_ += h->OnLevelQuit.Add([this](int n, IAnyLevelHandler* x) { OnLevelQuit(n, x); });
    OnInitializationComplete.Invoke();
    sceneService_->SetIsSceneActivated(true);
}

std::string LevelService::CurrentLevelId() const {
    return CurrentLevel && CurrentLevel->LevelBase() ? CurrentLevel->LevelBase()->Id : std::string();
}

bool LevelService::CurrentIsDaily() const {
    return CurrentLevel && CurrentLevel->LevelBase() &&
           CurrentLevel->LevelBase()->LevelType == LevelType::Daily;
}

void LevelService::OnLevelStarted(int, IAnyLevelHandler* handler) {
    TrackProgressionEvent(LevelStatus::Start, CurrentLevelId(),
                          handler->HasSavedGameData() ? "Continue" : "First");
    signalBus_->Fire(LevelStartedSignal{handler->LevelAny().get(), handler});
}

void LevelService::OnLevelCompleted(int, IAnyLevelHandler* handler, bool isSuccessFull) {
    // Reported before the player's progress is updated, so the event carries the number under
    // which the level was played.
    TrackProgressionEvent(LevelStatus::End, CurrentLevelId(), isSuccessFull ? "Success" : "Fail");
    handlerEvents_.Reset(); // the level is over: its handler is heard no more
    signalBus_->Fire(LevelCompletedSignal{handler->LevelAny().get(), handler});
    const bool daily = CurrentIsDaily();
    if (isSuccessFull && !daily) analytics_->OnLevelCompleted();
    if (isSuccessFull && !daily) {
        // The registered handler is preferred, and the event's own stands in when that reference
        // is empty. A win at step 3 is passed on as 2.
        const auto step = CurrentLevelHandler ? CurrentLevelHandler->CurrentStep() : handler->CurrentStep();
        userController_->OnDefaultLevelSuccess(step - 1);
        if (chestService_) chestService_->AddLevelChestProgress(1);
    }
    if (!isSuccessFull) RecordLevelLost();
    gameService_->SetState(isSuccessFull ? foundation::GameState::Won : foundation::GameState::Failed);
}

void LevelService::RecordLevelLost() {
    if (CurrentIsDaily()) return;
    userController_->SetLastLosedLevel(CurrentLevelNumber());
    userController_->OnDefaultLevelFail();
}

// Unlike completion, a skip fires no LevelCompletedSignal and records neither a win nor a loss for
// the player.
void LevelService::OnLevelSkipped(int, IAnyLevelHandler*) {
    TrackProgressionEvent(LevelStatus::End, CurrentLevelId(), "Skip");
    handlerEvents_.Reset(); // the level is over: its handler is heard no more
    gameService_->SetState(foundation::GameState::Skipped);
    wordService_->ResetTargetWord();
}

// Ends like a skip, except that the game state is left as it is.
void LevelService::OnLevelQuit(int, IAnyLevelHandler*) {
    TrackProgressionEvent(LevelStatus::End, CurrentLevelId(), "Quit");
    handlerEvents_.Reset(); // the level is over: its handler is heard no more
    wordService_->ResetTargetWord();
}

// Level 12 with id abc gives 12_abc as the second progression field. Starts and ends go to
// different analytics calls, and any other status throws.
void LevelService::TrackProgressionEvent(LevelStatus status, const std::string& levelId,
                                         const std::string& kind) {
    framework::analytics::GameEvent gameEvent(CurrentLevelNumber(), levelId);
    gameEvent.Progression01 = "levelprogress";
    gameEvent.Progression02 = fmt::format("{}_{}", CurrentLevelNumber(), levelId);
    gameEvent.ProgressionType = kind;
    switch (status) {
    case LevelStatus::Start:
        analytics_->OnGameStarted(gameEvent);
        break;
    case LevelStatus::End:
        analytics_->OnGamePlayed(gameEvent);
        break;
    default:
        throw std::out_of_range("type");
    }
}

// The ad needs the config switch, the caller's wish, a current level and no ad marked as shown on
// it. The reload follows with or without the ad.
core::Task<void> LevelService::ReloadLevelAsync(bool showAds) {
    const auto config = config_ ? config_->Values() : LevelConfigValues{};
    if (config.hasAdOnRetryButton && showAds && CurrentLevel && !CurrentLevel->didShowAds())
        co_await analytics_->ShowInterstitial(RetryPlacement);
    co_await ReloadLevelOperationsAsync();
}

core::Task<void> LevelService::ReloadLevelOperationsAsync() {
    auto popups = popupService_;
    if (popups) co_await popups->ShowTransitionPopup();
    co_await UnloadCurrentLevel();
    // The date is read from the old level because LoadDailyLevel makes a new one. Other kinds are
    // chosen by the player's number again: if a win has moved it from 7 to 8, the reload brings
    // level 8.
    if (auto daily = std::dynamic_pointer_cast<DailyLevel>(CurrentLevel)) {
        const int y = daily->Year(), m = daily->Month(), d = daily->Day();
        const bool today = daily->IsToday();
        co_await LoadDailyLevel(y, m, d, today);
    } else {
        co_await LoadCurrentLevel();
    }
    co_await core::Tasks::DelayFrame(5);
    if (popups) co_await popups->HideTransitionPopup();
}

core::Task<void> LevelService::UnloadCurrentLevel() {
    if (!CurrentLevel) co_return;
    // The copy keeps the level alive if CurrentLevel is replaced during the wait.
    auto level = CurrentLevel;
    co_await level->UnloadLevel();
}

core::Task<void> LevelService::UnloadLevel(std::shared_ptr<ILevel> level) {
    if (!level) co_return;
    co_await level->UnloadLevel();
}

// A level made here has missed the shared injection in InitializeLevelData, hence the InjectLevel
// at the end. LevelBase takes the row limit as its last argument, after the assisted flag.
void LevelService::CreateDummyLevel(LevelType levelType, std::int32_t order, std::int32_t letterCount,
                                    std::int32_t maxStep, bool isAssisted) {
    auto entry = std::make_shared<level::LevelBase>(levelType, order, letterCount, isAssisted, 0.0f, maxStep);
    switch (levelType) {
    case LevelType::Test:
        CurrentLevel = std::make_shared<TestLevel>(entry);
        break;
    case LevelType::Daily:
        CurrentLevel = std::make_shared<DailyLevel>(entry);
        break;
    case LevelType::Default:
        CurrentLevel = std::make_shared<DefaultLevel>(entry);
        break;
    default:
        break;
    }
    InjectLevel(CurrentLevel);
}

} // namespace level
