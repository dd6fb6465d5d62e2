#pragma once
// The narrow faces of the services the level core drives. The game's real services (word service,
// scene service, user controller and data service, popup service, game service, analytics, chests,
// localization, remote configuration) are bound behind these by small adapters, so the level core
// can be played in code against stand-ins.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "foundation/game/GameState.h"
#include "level/GameLevelSaveData.h"
#include "level/LevelType.h"
#include "level/TileDefinition.h"

namespace framework::analytics {
class GameEvent;
}

namespace board {
class ITargetWordDemonstrator;
}

namespace level {

class ILevel;
class LevelService;

// The escaping word of a hard level: invents consistent answers until it fixes a target.
class IEscapingWord {
public:
    virtual ~IEscapingWord() = default;
    // Returns the row limit to keep.
    virtual std::int32_t Init(const std::u16string& targetWord, std::int32_t limitRow,
                              std::optional<std::vector<SavedFoundIndex>> foundIndices) = 0;
    // One status per letter while the target stays open; nullopt once the target is fixed.
    virtual std::optional<std::vector<TileStatus>> Escape(const std::u16string& word, std::int32_t row) = 0;
    virtual std::u16string SetTargetWord() = 0;
    virtual std::vector<SavedFoundIndex> FoundIndices() const = 0;
};

// Target words (the word service).
class ILevelWords {
public:
    virtual ~ILevelWords() = default;
    virtual std::u16string GetTargetWord(std::int32_t letterCount, float assistedPercent) = 0;
    virtual std::u16string GetAssistedTargetWord(const std::u16string& firstWord) = 0;
    virtual core::Task<std::u16string> GetDailyTargetWord(int year, int month, int day,
                                                          std::int32_t fallbackLetterCount) = 0;
    // Records `word` (the level's own target) in the used list and releases the current target.
    virtual void SaveWordAsUsed(const std::u16string& word) = 0;
    virtual void ResetTargetWord() = 0;
    // The escaping word of a hard level over the answer set of `letterCount` letters.
    virtual std::shared_ptr<IEscapingWord> CreateEscapingWord(std::int32_t letterCount, ILevel& level,
                                                              board::ITargetWordDemonstrator& row) = 0;
};

// Scene loading (the scene service).
class ILevelScenes {
public:
    virtual ~ILevelScenes() = default;
    // The scene configured for the level type, at the given scene order index.
    virtual core::Task<void> LoadScene(LevelType type, int sceneOrderIndex, bool showLoadingPanel) = 0;
    // An empty name unloads what sits at that order index and above.
    virtual core::Task<void> LoadScene(const std::string& sceneName, int sceneOrderIndex,
                                       bool showLoadingPanel) = 0;
    virtual void SetIsSceneActivated(bool value) = 0;
};

struct BoosterBalances {
    double hint = 0, arrow = 0, hammer = 0, target = 0, skip = 0;
};

// The player profile and player data the level core reads and writes.
class ILevelPlayer {
public:
    virtual ~ILevelPlayer() = default;
    virtual bool HasUser() const = 0;
    virtual std::int32_t CurrentLevelIndex() const = 0;
    virtual std::int32_t FailStreak() const = 0; // the profile's failStreak
    virtual std::int32_t CurrentWinStreak() const = 0;
    virtual std::int32_t StoredFailStreak() const = 0; // the player data's FailStreak
    virtual BoosterBalances Boosters() const = 0;
    // The month's bit mask under "yyyy/MM/dd" of its first day; 0 when absent.
    virtual std::int64_t DailyProgress(const std::string& monthKey) const = 0;
    // Started, not awaited.
    virtual void OnDefaultLevelSuccess(std::int32_t guessStep) = 0;
    virtual void OnDefaultLevelFail() = 0;
    virtual void SetDailyProgress(int year, int month, std::int64_t progress) = 0;

    virtual std::int32_t HardLevelIndex() const = 0;
    virtual void SetHardLevelIndex(std::int32_t value) = 0;
    virtual void SetLastLosedLevel(std::int32_t value) = 0;
    // The in-memory counter of level-start popup tries; returns the new value.
    virtual std::int32_t AddLevelStartPopupTryAppearCounter() = 0;
};

enum class EndGamePopupKind { DefaultSuccess, DefaultFail, DailySuccess, DailyFail };

// Popups the level shows (the popup service).
class ILevelPopups {
public:
    virtual ~ILevelPopups() = default;
    // Completes once the popup has appeared; its answer comes as SecondChanceButtonClickSignal.
    virtual core::Task<void> ShowSecondChancePopup() = 0;
    // Shows the end-of-level popup and hands it the level service.
    virtual core::Task<void> ShowEndGamePopup(EndGamePopupKind kind, LevelService* levelService) = 0;
    virtual core::Task<void> ShowTransitionPopup() = 0;
    virtual core::Task<void> HideTransitionPopup() = 0;
    virtual void HideRaycastBlockerPopup() = 0;
    // The conditional sequence over the bundle, remove-ads and piggy-bank conditions, at most one popup.
    virtual void TryStartLevelStartPopupSequence() = 0;
    virtual void ShowStorePopup() = 0;
};

// The game state machine (the game service).
class ILevelGame {
public:
    virtual ~ILevelGame() = default;
    // Clears the new-user flag and sets the state to Playing.
    virtual void StartGame() = 0;
    virtual void SetState(foundation::GameState state) = 0;
};

// Analytics and ads.
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void OnGameStarted(const framework::analytics::GameEvent& gameEvent) = 0;
    virtual void OnGamePlayed(const framework::analytics::GameEvent& gameEvent) = 0;
    virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;
    // The game-side service's count of completed levels.
    virtual void OnLevelCompleted() = 0;
    virtual core::Task<bool> ShowInterstitial(const std::string& placement) = 0;
};

// Chest progress.
class ILevelChests {
public:
    virtual ~ILevelChests() = default;
    virtual void AddLevelChestProgress(int amount) = 0;
};

// Star collectibles on the target-word row.
class IStarChestSubBoard {
public:
    virtual ~IStarChestSubBoard() = default;
    virtual void Init(std::vector<CollectionItemDetails>& listDetails, int levelIndex, int tileCount) = 0;
    // The stars of a resumed level; the list is the saved one, and the stars keep their hits in it.
    virtual void Restore(std::vector<CollectionItemDetails>& listDetails) = 0;
    virtual void RemoveUnfoundStars() = 0;
    virtual void WaitUntilStarsReached(std::function<void()> onStarsReached) = 0;
};

// Locale of strings and saves (the localization service).
class ILevelLocale {
public:
    virtual ~ILevelLocale() = default;
    virtual std::string CurrentLocaleCode() const = 0;
    virtual std::vector<std::string> AvailableLocaleCodes() const = 0;
    virtual std::u16string GetLocalizedString(const std::string& key, const std::string& table) const = 0;
    virtual std::u16string GetOrdinalNumberLocale(int number) const = 0;
};

// The remote-configuration values the level core reads, with their defaults.
struct LevelConfigValues {
    std::int32_t maxFailStreakForAssisted = 3;
    float assistedAmountPerFail = 5.0f;
    bool showPopupAtLevelStart = false;
    std::int32_t levelsBeforeLevelStartPopupUnlock = 1;
    std::int32_t levelsBeforeLevelStartPopupAppearPerSession = 1;
    bool hasAdOnRetryButton = false;
    float earnPercentageByScore = 0.0f;
    std::int32_t hardLevelMinWinStreak = 3;
    std::int32_t hardLevelInterval = 3;
    std::int32_t hardLevelUnlock = 10;
};

class ILevelConfig {
public:
    virtual ~ILevelConfig() = default;
    // Read at every use, so a newer remote configuration takes effect.
    virtual LevelConfigValues Values() const = 0;
};

} // namespace level
