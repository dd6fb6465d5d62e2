#pragma once
// Turns the level set into playable levels, knows the current one, loads it (or a daily level) and
// answers the level handler's start, completion, skip and quit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/DiContainer.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/json/JsonReader.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/ObjectRef.h"
#include "level/ILevel.h"
#include "level/ILevelHandler.h"
#include "level/LevelData.h"
#include "level/LevelPorts.h"
#include "level/LevelSetPorts.h"
#include "level/LevelSignals.h"

namespace level {

class LevelService : public core::IInitializable, public core::IDisposable {
public:
    // The "LevelService" record of the KorvelSettings asset.
    struct Settings {
        // Set only by editor or developer tooling.
        std::shared_ptr<ILevel> testLevel;
    };
    enum class LevelStatus { Start = 0, End = 1 };

    using Inject =
        core::Deps<core::SignalBus, ILevelScenes, ILevelPlayer, core::Optional<ILevelPopups>, ILevelGame,
                   core::DiContainer, ILevelSet, ILevelWords, ILevelAnalytics,
                   core::Optional<ILevelChests>, core::Optional<ILevelConfig>, core::Optional<Settings>>;
    LevelService(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<ILevelScenes> sceneService,
                 std::shared_ptr<ILevelPlayer> userController, std::shared_ptr<ILevelPopups> popupService,
                 std::shared_ptr<ILevelGame> gameService, std::shared_ptr<core::DiContainer> container,
                 std::shared_ptr<ILevelSet> levelController,
                 std::shared_ptr<ILevelWords> wordService, std::shared_ptr<ILevelAnalytics> analytics,
                 std::shared_ptr<ILevelChests> chestService, std::shared_ptr<ILevelConfig> config,
                 std::shared_ptr<Settings> settings);
    ~LevelService() override;

    static constexpr const char* SaveKeyPrefix = "Korvel.LevelService";
    static constexpr const char* RetryPlacement = "LevelStartInterstitial.LevelRetry";

    void Initialize() override;
    void Dispose() override;

    core::Task<void> LoadCurrentLevel();
    core::Task<void> LoadDailyLevel(int year, int month, int day, bool isToday);
    core::Task<void> ReloadLevelAsync(bool showAds);
    core::Task<void> LoadLevel(std::shared_ptr<ILevel> level, LoadProgress progress);
    core::Task<void> UnloadCurrentLevel();
    core::Task<void> UnloadLevel(std::shared_ptr<ILevel> level);
    core::Task<bool> CheckIsHardLevel();
    void RegisterLevelHandler(IAnyLevelHandler* handler);
    void SetCurrentLevel(std::shared_ptr<ILevel> level) { CurrentLevel = std::move(level); }
    void CreateDummyLevel(LevelType levelType, std::int32_t order, std::int32_t letterCount,
                          std::int32_t maxStep, bool isAssisted);
    static bool IsLevelNull(const ILevel* level) { return level == nullptr; }
    bool IsLevelHandlerNull() const { return !CurrentLevelHandler; }

    std::int32_t CurrentLevelNumber() const;
    // The one place a lost level is recorded: a numbered level's loss counts for the player and marks
    // it the last lost level; a daily level's changes nothing. Run at a final loss and when a saved game
    // turns out lost on resume.
    void RecordLevelLost();
    const std::vector<std::shared_ptr<ILevel>>& Levels() const { return levels_; }

    std::shared_ptr<Settings> settings;
    std::shared_ptr<ILevel> CurrentLevel;
    engine::ObjectRef<IAnyLevelHandler> CurrentLevelHandler;
    bool IsLevelDataInitialized = false;
    bool IsHardLevel = false;
    bool IsTestLevel = false;
    core::Event<> OnInitializationComplete;

private:
    void InitializeLevelData(const LevelData& data);
    // The level whose order is the current level number, or none.
    void SelectCurrentLevel();
    void OnLevelStarted(int levelNumber, IAnyLevelHandler* handler);
    void OnLevelCompleted(int levelNumber, IAnyLevelHandler* handler, bool isSuccessFull);
    void OnLevelSkipped(int levelNumber, IAnyLevelHandler* handler);
    void OnLevelQuit(int levelNumber, IAnyLevelHandler* handler);
    void TrackProgressionEvent(LevelStatus status, const std::string& levelId, const std::string& kind);
    std::string CurrentLevelId() const;
    bool CurrentIsDaily() const;
    void InjectLevel(const std::shared_ptr<ILevel>& level);
    core::Task<void> ReloadLevelOperationsAsync();

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<ILevelScenes> sceneService_;
    std::shared_ptr<ILevelPlayer> userController_;
    std::shared_ptr<ILevelPopups> popupService_;
    std::shared_ptr<ILevelGame> gameService_;
    std::shared_ptr<core::DiContainer> container_;
    std::shared_ptr<ILevelSet> levelController_;
    std::shared_ptr<ILevelWords> wordService_;
    std::shared_ptr<ILevelAnalytics> analytics_;
    std::shared_ptr<ILevelChests> chestService_;
    std::shared_ptr<ILevelConfig> config_;

    std::vector<std::shared_ptr<ILevel>> levels_;
    std::shared_ptr<core::IDisposable> levelDataSubscription_;
    core::Subscriptions handlerEvents_; // the registered level handler's events, until its level ends
};

// The settings asset carries nothing readable for this record.
inline void ReadJson(const core::JsonReader&, LevelService::Settings&) {}

} // namespace level
