/*
 * Declares small classes that each implement one level port, holding the services they need by
 * shared pointer. The Inject alias lists a class's dependencies in the order of its constructor
 * parameters, and the container builds the object from that list, so the two must change together.
 * Calls run from the level into the services, except in CloudLevelSet, where new data also arrives
 * by itself through a subscription.
 */
#pragma once
// The game's services behind the level core's ports. The game scene binds these (the word service,
// the popups and the star collectibles get theirs when their services land).
#include <memory>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "level/LevelPorts.h"
#include "level/LevelSetPorts.h"

namespace foundation {
// Forward declarations are enough here, because shared_ptr members and reference parameters work
// with incomplete types; the full headers stay in the .cpp.
class SceneService;
class GameService;
class DataService;
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation
namespace cloud {
class ILevelController;
class IUserController;
struct LevelSet;
} // namespace cloud
namespace economy {
class ChestService;
}
namespace framework::analytics {
class IAnalyticsProvider;
}
namespace framework::ads {
class IAdProvider;
}
namespace analytics {
class AnalyticsService;
}

namespace level {

// Both LoadScene overloads finish only when the scene service's own load task has finished.
class SceneServiceLevelScenes : public ILevelScenes {
public:
    using Inject = core::Deps<foundation::SceneService>;
    explicit SceneServiceLevelScenes(std::shared_ptr<foundation::SceneService> sceneService);
    core::Task<void> LoadScene(LevelType type, int sceneOrderIndex, bool showLoadingPanel) override;
    core::Task<void> LoadScene(const std::string& sceneName, int sceneOrderIndex,
                               bool showLoadingPanel) override;
    void SetIsSceneActivated(bool value) override;

private:
    std::shared_ptr<foundation::SceneService> sceneService_;
};

class GameServiceLevelGame : public ILevelGame {
public:
    using Inject = core::Deps<foundation::GameService>;
    explicit GameServiceLevelGame(std::shared_ptr<foundation::GameService> gameService);
    void StartGame() override;
    void SetState(foundation::GameState state) override;

private:
    std::shared_ptr<foundation::GameService> gameService_;
};

// Joins two sources: the user controller for progress, streaks and boosters, and the data service
// for the hard-level index, the last lost level and the popup counter. Values from the data
// service can be read and written with no user present.
class UserLevelPlayer : public ILevelPlayer {
public:
    using Inject = core::Deps<cloud::IUserController, foundation::DataService>;
    UserLevelPlayer(std::shared_ptr<cloud::IUserController> userController,
                    std::shared_ptr<foundation::DataService> dataService);
    bool HasUser() const override;
    std::int32_t CurrentLevelIndex() const override;
    std::int32_t FailStreak() const override;
    std::int32_t CurrentWinStreak() const override;
    std::int32_t StoredFailStreak() const override;
    BoosterBalances Boosters() const override;
    std::int64_t DailyProgress(const std::string& monthKey) const override;
    // This, OnDefaultLevelFail and SetDailyProgress start a controller task and return without
    // waiting for it, so a read straight after may still give the old value.
    void OnDefaultLevelSuccess(std::int32_t guessStep) override;
    void OnDefaultLevelFail() override;
    void SetDailyProgress(int year, int month, std::int64_t progress) override;
    std::int32_t HardLevelIndex() const override;
    void SetHardLevelIndex(std::int32_t value) override;
    void SetLastLosedLevel(std::int32_t value) override;
    std::int32_t AddLevelStartPopupTryAppearCounter() override;

private:
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::DataService> dataService_;
};

class LocalizationLevelLocale : public ILevelLocale {
public:
    using Inject = core::Deps<foundation::LocalizationService>;
    explicit LocalizationLevelLocale(std::shared_ptr<foundation::LocalizationService> localization);
    std::string CurrentLocaleCode() const override;
    std::vector<std::string> AvailableLocaleCodes() const override;
    std::u16string GetLocalizedString(const std::string& key, const std::string& table) const override;
    std::u16string GetOrdinalNumberLocale(int number) const override;

private:
    std::shared_ptr<foundation::LocalizationService> localization_;
};

// Turns the standard setup into a LevelConfigValues snapshot; a caller that keeps the struct does
// not see later config changes and has to call Values again for them.
class StandardSetupLevelConfig : public ILevelConfig {
public:
    using Inject = core::Deps<foundation::StandardSetupConfigs>;
    explicit StandardSetupLevelConfig(std::shared_ptr<foundation::StandardSetupConfigs> configs);
    LevelConfigValues Values() const override;

private:
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

class ChestServiceLevelChests : public ILevelChests {
public:
    using Inject = core::Deps<economy::ChestService>;
    explicit ChestServiceLevelChests(std::shared_ptr<economy::ChestService> chests);
    void AddLevelChestProgress(int amount) override;

private:
    std::shared_ptr<economy::ChestService> chests_;
};

// The three services are optional and independent: each method checks only the one it uses, so for
// example interstitials still work with no analytics bound.
class FrameworkLevelAnalytics : public ILevelAnalytics {
public:
    using Inject =
        core::Deps<core::Optional<framework::analytics::IAnalyticsProvider>,
                   core::Optional<framework::ads::IAdProvider>, core::Optional<analytics::AnalyticsService>>;
    FrameworkLevelAnalytics(std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics,
                            std::shared_ptr<framework::ads::IAdProvider> ads,
                            std::shared_ptr<analytics::AnalyticsService> gameAnalytics);
    void OnGameStarted(const framework::analytics::GameEvent& gameEvent) override;
    void OnGamePlayed(const framework::analytics::GameEvent& gameEvent) override;
    void SetUserProperty(const std::string& property, const std::string& value) override;
    void OnLevelCompleted() override;
    core::Task<bool> ShowInterstitial(const std::string& placement) override;

private:
    std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<framework::ads::IAdProvider> ads_;
    std::shared_ptr<analytics::AnalyticsService> gameAnalytics_;
};

// The cloud's level set as the level's entries: every set the level controller publishes reaches the
// level as a new level set with entries of its own.
class CloudLevelSet final : public ILevelSet {
public:
    using Inject = core::Deps<cloud::ILevelController>;
    explicit CloudLevelSet(std::shared_ptr<cloud::ILevelController> controller);
    ~CloudLevelSet() override;
    // Copying is ruled out because the subscription's callback points at this very object; a copy
    // would share a subscription that still writes to the first one's level_.
    CloudLevelSet(const CloudLevelSet&) = delete;
    CloudLevelSet& operator=(const CloudLevelSet&) = delete;

    // The reference is to a member, so it is valid only while this adapter lives.
    core::ReactiveProperty<std::shared_ptr<LevelData>>& Level() override { return level_; }

    // Needs no adapter or controller, so a set can be converted on its own. The entries keep the
    // cloud's order, and a set without entries gives an empty LevelData, not null.
    static std::shared_ptr<LevelData> FromCloud(const cloud::LevelSet& set);

private:
    // Held so that the controller behind the subscription stays alive as long as the adapter.
    std::shared_ptr<cloud::ILevelController> controller_;
    core::ReactiveProperty<std::shared_ptr<LevelData>> level_;
    std::shared_ptr<core::IDisposable> subscription_;
};

} // namespace level
