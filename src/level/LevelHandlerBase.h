/*
 * Each public step of a level's life checks a flag, runs a virtual hook that subclasses extend,
 * then fires the matching event with the level number. The start comes from the Playing state
 * heard on the signal bus; OnEnable subscribes to it, so ConstructBase must have supplied the bus
 * before the component is enabled. Complete, skip and quit share one flag, so at most one of them
 * takes effect. Nothing here clears either flag, so a handler instance serves one start and one
 * end. Booster and hint counters live on the level, while the try count lives in PlayerPrefs.
 */
#pragma once
// The base of every level handler: carries one level of class T through initialize, start, complete,
// skip or quit, tells the level service through four events, keeps the level's try count and counts
// the boosters and hints used.
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "board/BoardSignals.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/time/DeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Component.h"
#include "foundation/game/GameStateSignal.h"
#include "level/ILevelHandler.h"
#include "level/LevelCanvasHandler.h"
#include "level/LevelPorts.h"
#include "level/LevelService.h"
#include "level/LevelText.h"

namespace level {

// T must derive from ILevel, offer a static TypeName for the save key and carry the
// Used...CountInLevel counters.
template <typename T> class LevelHandlerBase : public engine::Component, public ILevelHandler<T> {
public:
    // Set in the scene; may be absent.
    engine::ObjectRef<level::LevelCanvasHandler> LevelCanvasHandler;

    void ConstructBase(std::shared_ptr<ILevelGame> gameService, std::shared_ptr<LevelService> levelService,
                       std::shared_ptr<core::SignalBus> signalBus,
                       std::shared_ptr<ILevelPlayer> userController,
                       std::shared_ptr<ILevelLocale> localizationService,
                       std::shared_ptr<ILevelAnalytics> analytics) {
        _gameService = std::move(gameService);
        _levelService = std::move(levelService);
        _signalBus = std::move(signalBus);
        _userController = std::move(userController);
        _localizationService = std::move(localizationService);
        _analytics = std::move(analytics);
    }

    // ILevelHandler
    engine::GameObject& HandlerGameObject() override { return this->gameObject(); }
    std::shared_ptr<ILevel> LevelAny() const override { return _level; }
    const std::shared_ptr<T>& Level() const override { return _level; }
    bool IsStarted() const override { return _isStarted; }
    bool IsComplete() const override { return _isComplete; }

    void Initialize(std::shared_ptr<ILevel> level) override {
        auto typed = std::dynamic_pointer_cast<T>(level);
        // A null level passes and leaves the handler without one; only a non-null level that fails
        // the cast throws, and it does so before _level changes.
        if (level && !typed)
            throw std::logic_error("the level scene's handler does not play this level class");
        _level = std::move(typed);
        // _level has to be set first, because the subclasses' Init reads it through Level().
        Init();
        if (auto* canvas = LevelCanvasHandler.Get()) canvas->Initialize(this);
    }

    void StartLevel() override {
        if (_isStarted) return;
        // The flag goes up before the hook, so a repeated Playing signal, or a call made from
        // inside the hook or a listener, does not count a second try.
        _isStarted = true;
        // Count and round id are updated before LevelStarted and the event, so code reacting to
        // the start reads this round's values; a stored count of 2 becomes 3 first.
        SetTryCount(TryCount() + 1);
        SetGameRoundId();
        LevelStarted();
        this->OnLevelStart.Invoke(LevelNumber(), this);
    }

    void CompleteLevel(bool isSuccessFull) override {
        if (_isComplete) return;
        // Set before the hook, so a skip or quit called from within LevelCompleted returns at once
        // and no second end event fires. _isStarted plays no part in the three endings.
        _isComplete = true;
        LevelCompleted(isSuccessFull);
        this->OnLevelComplete.Invoke(LevelNumber(), this, isSuccessFull);
    }

    void SkipLevel() override {
        if (_isComplete) return;
        _isComplete = true;
        LevelSkipped();
        this->OnLevelSkip.Invoke(LevelNumber(), this);
    }

    void QuitLevel() override {
        if (_isComplete) return;
        _isComplete = true;
        LevelQuit();
        this->OnLevelQuit.Invoke(LevelNumber(), this);
    }

    std::int32_t CurrentStep() const override { return currentStep; }
    const std::string& GameRoundId() const override { return _gameRoundId; }

    void OverwriteTargetWord(const std::u16string& targetWord) override {
        // Without a level or its details the call does nothing. Otherwise the word is stored in
        // upper case, so "crane" becomes "CRANE".
        if (!_level || !_level->LevelDetails()) return;
        _level->LevelDetails()->targetWord = ToUpperInvariant(targetWord);
        core::Log::Debug("Target word overwritten : " + ToUtf8(_level->LevelDetails()->targetWord));
    }

    std::string GetBoosterStringForLevel() const override {
        // No user or no level gives an empty string, not zeros. The order is hint, arrow, hammer,
        // target, skip, the same as in GetBoosterStringForAvailable, so one hint and two hammers
        // read "1,0,2,0,0".
        if (!_userController || !_userController->HasUser() || !_level) return {};
        return fmt::format("{},{},{},{},{}", _level->UsedHintCountInLevel, _level->UsedArrowCountInLevel,
                           _level->UsedHammerCountInLevel, _level->UsedTargetCountInLevel,
                           _level->UsedSkipCountInLevel);
    }

    std::string GetBoosterStringForAvailable() const override {
        if (!_userController || !_userController->HasUser()) return {};
        const auto b = _userController->Boosters();
        // Balances are doubles; the cast drops the fraction, so 3.7 prints as 3.
        auto whole = [](double v) { return static_cast<long long>(v); };
        return fmt::format("{},{},{},{},{}", whole(b.hint), whole(b.arrow), whole(b.hammer), whole(b.target),
                           whole(b.skip));
    }

    // One key per level class, level index and locale, so each language counts its own tries:
    // index 12 in "en" ends in ".12.en". Levels that the index does not tell apart need an
    // override, as daily levels have. Changing the format would leave counts already stored under
    // the old keys unread.
    virtual std::string TryCountSaveKey() const {
        return fmt::format("{}.{}.{}", T::TypeName,
                           _userController ? _userController->CurrentLevelIndex() : 0,
                           _localizationService ? _localizationService->CurrentLocaleCode() : std::string());
    }
    std::string TryCountKey() const { return "Korvel.LevelData." + TryCountSaveKey(); }
    // Read from PlayerPrefs at each call, so the count carries over to a later handler with the
    // same key; an absent key reads as 0.
    std::int32_t TryCount() const override { return engine::PlayerPrefs::GetInt(TryCountKey(), 0); }
    virtual void SetTryCount(std::int32_t value) { engine::PlayerPrefs::SetInt(TryCountKey(), value); }
    virtual void DeleteTryCountKey() { engine::PlayerPrefs::DeleteKey(TryCountKey()); }

protected:
    void OnEnable() override {
        KeepWhileEnabled(_signalBus->template Subscribe<foundation::GameStateSignal>(
            this, &LevelHandlerBase::OnGameStateChange));
        KeepWhileEnabled(
            _signalBus->template Subscribe<board::OnHintUsedSignal>(this, &LevelHandlerBase::OnHintUsed));
        KeepWhileEnabled(_signalBus->template Subscribe<board::BoosterActivatedSignal>(
            this, &LevelHandlerBase::OnBoosterActivated));
        if (_levelService) _levelService->RegisterLevelHandler(this);
    }

    virtual void Init() = 0;

    virtual void LevelStarted() {
        if (_analytics) _analytics->SetUserProperty("current_level", std::to_string(LevelNumber()));
    }
    // The three endings send the same streak properties, and they do so before the end event
    // fires, so a listener of that event that changes the streaks does so too late for these
    // values. An override has to call the base to keep them.
    virtual void LevelCompleted(bool) { SetCommonLevelEndAnalytics(); }
    virtual void LevelSkipped() { SetCommonLevelEndAnalytics(); }
    virtual void LevelQuit() { SetCommonLevelEndAnalytics(); }

    virtual void SetCommonLevelEndAnalytics() {
        if (!_analytics || !_userController) return;
        _analytics->SetUserProperty("fail_streak", std::to_string(_userController->FailStreak()));
        _analytics->SetUserProperty("win_streak", std::to_string(_userController->CurrentWinStreak()));
    }

    // The id is whole seconds since the device clock's epoch, written as decimal text.
    virtual void SetGameRoundId() {
        const auto now = core::DeviceClock::Current().utcNow().time_since_epoch();
        _gameRoundId = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    }

    // Gives 0 when there is no level service.
    std::int32_t LevelNumber() const { return _levelService ? _levelService->CurrentLevelNumber() : 0; }

    std::int32_t currentStep = 0;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<ILevelPlayer> _userController;
    std::shared_ptr<ILevelLocale> _localizationService;
    std::shared_ptr<ILevelAnalytics> _analytics;
    std::shared_ptr<ILevelGame> _gameService;

private:
    void OnGameStateChange(const foundation::GameStateSignal& signal) {
        if (signal.GameState() == foundation::GameState::Playing) StartLevel();
    }
    void OnHintUsed() {
        if (_level) ++_level->UsedHintCountInLevel;
    }
    void OnBoosterActivated(const board::BoosterActivatedSignal& signal) {
        if (!_level) return;
        switch (signal.boosterType) {
        case board::BoosterType::Arrow:
            ++_level->UsedArrowCountInLevel;
            break;
        case board::BoosterType::Hammer:
            ++_level->UsedHammerCountInLevel;
            break;
        case board::BoosterType::Skip:
            ++_level->UsedSkipCountInLevel;
            break;
        case board::BoosterType::Target:
            ++_level->UsedTargetCountInLevel;
            break;
        // Hints are counted in OnHintUsed, so this case only keeps them out of the warning below.
        case board::BoosterType::Hint:
            break;
        default:
            core::Log::Warning("Booster not found!");
            break;
        }
    }

    std::shared_ptr<T> _level;
    bool _isStarted = false;
    bool _isComplete = false;
    std::string _gameRoundId;
};

} // namespace level
