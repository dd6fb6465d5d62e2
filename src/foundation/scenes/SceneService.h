#pragma once
// Loads the game's scenes additively on top of the persistent main scene. It keeps its own ordered
// list of the scenes it loaded; a load names a scene and the position (scene order index) where it
// belongs, and everything from that position on is unloaded first. A load behind the loading panel
// waits until the new scene reports itself ready (IsSceneActivated) or 5 seconds of game time pass.
// At start-up it waits for the game loader and then opens the initial scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdProvider.h"
#include "analytics/IAnalyticsProvider.h"
#include "foundation/scenes/IGameLoader.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/AsyncOperation.h"
#include "foundation/scenes/ISceneLoadingPanel.h"
#include "foundation/scenes/SceneSettings.h"
#include "level/LevelType.h"

namespace foundation {

class SceneService : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    using Settings = SceneSettings;
    using LevelScene = SceneSettingsLevelScene;

    static constexpr double kActivationFallbackSeconds = 5.0;
    static constexpr const char* kMainSceneName = "MainScene";
    static constexpr const char* kGameSceneReloadPlacement = "LevelStartInterstitial.GameSceneReload";

    using Inject =
        core::Deps<Settings, core::Optional<ISceneLoadingPanel>, core::Optional<IGameLoader>,
                   core::Optional<framework::analytics::IAnalyticsProvider>,
                   core::Optional<framework::ads::IAdProvider>>;
    SceneService(std::shared_ptr<Settings> settings, std::shared_ptr<ISceneLoadingPanel> loadingPanel,
                 std::shared_ptr<IGameLoader> gameLoader,
                 std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics,
                 std::shared_ptr<framework::ads::IAdProvider> ads);
    ~SceneService() override;

    // Starts the start-up load (game loader, then the initial scene) and returns at once.
    void Initialize() override;
    // Ends every wait of the service; loads in flight stop where they are.
    void Dispose() override;

    core::Task<void> LoadInitialScene();
    core::Task<void> LoadScene(level::LevelType levelType, int sceneOrderIndex = 0, bool showLoading = true);
    // An empty name only unloads what the order index covers.
    core::Task<void> LoadScene(std::string sceneName, int sceneOrderIndex = 0, bool showLoading = true);
    core::Task<void> LoadGameScene(bool showAds = true);
    core::Task<void> LoadMetaScene(bool withGameScene = true);
    core::Task<void> CleanAndReload();

    bool IsSceneLoading(const std::string& sceneNameOrPath) const;
    bool IsAnySceneLoading() const { return !loadingScenes_.empty(); }
    bool IsSceneOpen(const std::string& sceneNameOrPath) const;
    bool IsSceneValid(const std::string& sceneNameOrPath) const;

    bool IsSceneActivated() const { return isSceneActivated_; }
    void SetIsSceneActivated(bool value) { isSceneActivated_ = value; }
    bool ShouldLoadMetaScene() const { return shouldLoadMetaScene_; }
    void SetShouldLoadMetaScene(bool value) { shouldLoadMetaScene_ = value; }
    std::string InitialScene() const { return settings_->InitialScene.ScenePath; }
    std::vector<engine::AsyncOperation> LoadingOperations() const;
    // The scenes loaded through the service, by order index.
    const std::vector<std::string>& ActiveScenes() const { return activeScenes_; }
    const Settings& settings() const { return *settings_; }
    // The start-up load started by Initialize (tests await it).
    const core::Task<void>& InitializationTask() const { return initialization_; }

private:
    core::Task<void> InitializeAsync();
    core::Task<void> LoadWithPanel(std::string sceneName, int sceneOrderIndex);
    core::Task<void> PlainLoad(std::string sceneName, int sceneOrderIndex);
    core::Task<void> FallbackActivation(core::CancellationToken token);
    void ActivateScene(const std::string& sceneName);

    std::shared_ptr<Settings> settings_;
    std::shared_ptr<ISceneLoadingPanel> loadingPanel_;
    std::shared_ptr<IGameLoader> gameLoader_;
    std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<framework::ads::IAdProvider> ads_;

    std::vector<std::string> loadingScenes_;
    struct InFlight {
        std::uint64_t id = 0;
        engine::AsyncOperation operation;
    };
    std::vector<InFlight> loadingOperations_;
    std::uint64_t nextFlightId_ = 0;
    std::vector<std::string> activeScenes_;
    bool isSceneActivated_ = false;
    bool shouldLoadMetaScene_ = false;
    core::Task<void> initialization_;
};

} // namespace foundation
