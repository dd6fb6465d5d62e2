/*
 * Loads scenes additively and keeps the open ones as an ordered stack in activeScenes_, where a
 * load at a given index first unloads that entry and those above it. Public loads run through
 * LoadScene, which either wraps PlainLoad in the loading panel or calls it directly. The panel
 * variant also waits for isSceneActivated_, set from the loaded scene, by a timer, or by PlainLoad
 * when it starts nothing. Loads are coroutines spread over frames, so the lists can change during
 * each wait.
 */
#include "foundation/scenes/SceneService.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "ads/IAdProvider.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/IGameLoader.h"

namespace foundation {

// Missing settings are replaced by defaults, so settings_ is never null here; the other four may
// be null and are checked before use.
SceneService::SceneService(std::shared_ptr<Settings> settings,
                           std::shared_ptr<ISceneLoadingPanel> loadingPanel,
                           std::shared_ptr<IGameLoader> gameLoader,
                           std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics,
                           std::shared_ptr<framework::ads::IAdProvider> ads)
    : settings_(settings ? std::move(settings) : std::make_shared<Settings>()),
      loadingPanel_(std::move(loadingPanel)), gameLoader_(std::move(gameLoader)),
      analytics_(std::move(analytics)), ads_(std::move(ads)) {}

// The coroutines use this object and its lists across waits, so their lifetime has to end before
// the members are destroyed.
SceneService::~SceneService() {
    EndLifetime();
}

// The task is kept in a member because nobody awaits it here.
void SceneService::Initialize() {
    initialization_ = InitializeAsync();
}

void SceneService::Dispose() {
    EndLifetime();
}

core::Task<void> SceneService::InitializeAsync() {
    // Start-up loading happens only in the main scene; with another one set, nothing is loaded
    // automatically.
    if (settings_->MainScene.SceneName() != kMainSceneName) co_return;
    if (gameLoader_) {
        // The start-up may wait on the cloud for a while: the player sees the loading panel meanwhile,
        // and the first scene's load below finds it up.
        if (loadingPanel_ && loadingPanel_->State() == LoadingPanelState::IsInvisible) loadingPanel_->Appear();
        auto load = gameLoader_->LoadGame();
        co_await load;
    }
    co_await LoadInitialScene();
}

core::Task<void> SceneService::LoadInitialScene() {
    co_await LoadScene(settings_->InitialScene.ScenePath, 0, true);
}

// Uses the first entry of the settings for the level type, and throws if there is none, before the
// panel or a scene is touched.
core::Task<void> SceneService::LoadScene(level::LevelType levelType, int sceneOrderIndex, bool showLoading) {
    const auto& scenes = settings_->LevelScenes;
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [levelType](const LevelScene& s) { return s.LevelType == levelType; });
    if (it == scenes.end())
        throw std::runtime_error("No level scene is set for the level type " +
                                 std::string(level::ToString(levelType)));
    co_await LoadScene(it->SceneReference.ScenePath, sceneOrderIndex, showLoading);
}

core::Task<void> SceneService::LoadScene(std::string sceneName, int sceneOrderIndex, bool showLoading) {
    // Checked before the panel is raised, so a repeated request returns without showing it.
    // PlainLoad checks again, since another load may begin while the panel appears.
    if (IsSceneLoading(sceneName)) {
        core::Log::Info(sceneName + " is already loading!");
        co_return;
    }
    if (showLoading)
        co_await LoadWithPanel(std::move(sceneName), sceneOrderIndex);
    else
        co_await PlainLoad(std::move(sceneName), sceneOrderIndex);
}

// The order is: panel fully visible, scene loaded, scene activated, panel sent away. The old
// scenes are thus unloaded behind the panel.
core::Task<void> SceneService::LoadWithPanel(std::string sceneName, int sceneOrderIndex) {
    const auto token = LifetimeToken();
    auto panel = loadingPanel_;
    if (panel) {
        // A panel still leaving from the previous load is asked again once it is gone, so this wait ends.
        while (panel->State() != LoadingPanelState::IsVisible) {
            if (panel->State() == LoadingPanelState::IsInvisible) panel->Appear();
            // Appear may take effect at once; checking again here saves a frame.
            if (panel->State() == LoadingPanelState::IsVisible) break;
            co_await core::Tasks::NextFrame(token);
        }
    }

    // Cleared before the load starts, because the new scene may report itself while PlainLoad is
    // still waiting. Clearing it afterwards would lose that report.
    isSceneActivated_ = false;
    // This load's own fallback: cancelled when the load ends, so it cannot cut a later load's wait short.
    auto fallback = core::CancellationTokenSource::CreateLinkedTokenSource({token});
    // Not awaited: it runs beside the load, so a scene that never reports itself cannot hold the
    // panel up forever.
    auto timer = FallbackActivation(fallback.Token());

    co_await PlainLoad(std::move(sceneName), sceneOrderIndex);

    std::function<bool()> activated = [this] { return isSceneActivated_; };
    co_await core::Tasks::WaitUntil(activated, token);
    fallback.Cancel();

    if (panel) {
        panel->Disappear();
        std::function<bool()> stillVisible = [panel] {
            return panel->State() == LoadingPanelState::IsVisible;
        };
        // Ends as soon as the panel leaves IsVisible, so the caller goes on while it may still be
        // disappearing.
        co_await core::Tasks::WaitWhile(stillVisible, token);
    }
}

core::Task<void> SceneService::FallbackActivation(core::CancellationToken token) {
    co_await core::Tasks::Delay(kActivationFallbackSeconds, false, token);
    isSceneActivated_ = true;
}

// sceneOrderIndex is the place in the stack. With a game scene at 0 and a meta scene at 1, a load
// at 0 unloads meta and then game, while a load at 1 unloads only meta. An index past the end
// unloads nothing, and a negative one counts as 0.
core::Task<void> SceneService::PlainLoad(std::string sceneName, int sceneOrderIndex) {
    const auto token = LifetimeToken();
    const auto index = static_cast<std::size_t>(std::max(sceneOrderIndex, 0));

    if (index < activeScenes_.size() && IsSceneOpen(activeScenes_[index])) {
        while (activeScenes_.size() > index) {
            const std::string path = activeScenes_.back();
            auto unload = engine::SceneManager::UnloadSceneAsync(path);
            // Popped before the wait, so another load running meanwhile does not try to unload the
            // same scene. The path was copied above for this reason.
            activeScenes_.pop_back();
            std::function<bool()> unloaded = [unload] { return unload.isDone(); };
            co_await core::Tasks::WaitUntil(unloaded, token);
        }
    }

    bool started = false;
    engine::AsyncOperation operation;
    std::uint64_t flightId = 0;
    if (!IsSceneValid(sceneName)) {
        core::Log::Info(sceneName + " is not a valid scene!");
    } else if (IsSceneLoading(sceneName)) {
        core::Log::Info(sceneName + " is already loading!");
    } else {
        // Entered before the first wait of the load, so a second request for the same text is
        // turned away until it is done.
        loadingScenes_.push_back(sceneName);
        operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
        flightId = ++nextFlightId_;
        loadingOperations_.push_back({flightId, operation});
        started = true;
    }

    if (!started) {
        // No scene will report itself now, so the flag is set here to release the wait in
        // LoadWithPanel. The topmost open scene is made active again.
        isSceneActivated_ = true;
        if (!activeScenes_.empty()) ActivateScene(activeScenes_.back());
        co_return;
    }

    std::function<bool()> loaded = [operation] { return operation.isDone(); };
    co_await core::Tasks::WaitUntil(loaded, token);
    // Removed by id, not by position, as other loads may have come or gone during the wait.
    std::erase_if(loadingOperations_, [&](const InFlight& f) { return f.id == flightId; });
    if (auto it = std::find(loadingScenes_.begin(), loadingScenes_.end(), sceneName);
        it != loadingScenes_.end())
        loadingScenes_.erase(it);
    activeScenes_.push_back(sceneName);

    auto* operations = &loadingOperations_;
    // Reads the live list, so loads begun during this wait extend it. An empty list counts as
    // done.
    std::function<bool()> allDone = [operations] {
        return std::all_of(operations->begin(), operations->end(),
                           [](const InFlight& f) { return f.operation.isDone(); });
    };
    co_await core::Tasks::WaitUntil(allDone, token);

    ActivateScene(sceneName);
}

// Callers pass a bare name or a path, so both lookups are tried. If neither finds a scene, the
// active scene and the analytics stay as they were.
void SceneService::ActivateScene(const std::string& sceneName) {
    engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    if (!scene.IsValid()) scene = engine::SceneManager::GetSceneByPath(sceneName);
    if (!scene.IsValid()) return;
    engine::SceneManager::SetActiveScene(scene);
    const std::string name = scene.name();
    if (analytics_) analytics_->SetCurrentScene(name);
    core::Log::Info("Active scene is: " + name);
}

core::Task<void> SceneService::LoadGameScene(bool showAds) {
    if (showAds && ads_) {
        auto show = [this] { return ads_->ShowInterstitial(kGameSceneReloadPlacement, core::Json()); };
        const auto shown = co_await core::Tasks::Settle(show);
        // A cancellation is handled apart from other failures: those are only logged, so a failed
        // ad does not keep the player from the game scene.
        if (shown.Canceled()) shown.ThrowIfFailed();
        if (shown.Failed())
            core::Log::Warning("The interstitial before the game scene failed: " + shown.ErrorText());
    }
    co_await CleanAndReload();
}

core::Task<void> SceneService::CleanAndReload() {
    co_await LoadScene(settings_->GameScene.ScenePath, 0, true);
}

// With the game scene, this only sets a flag and loads at index 0. Otherwise the meta scene goes
// to index 1, which keeps the scene at 0 open.
core::Task<void> SceneService::LoadMetaScene(bool withGameScene) {
    if (withGameScene) {
        shouldLoadMetaScene_ = true;
        co_await LoadGameScene(false);
    } else {
        co_await LoadScene(settings_->MetaScene.ScenePath, 1, true);
    }
}

std::vector<engine::AsyncOperation> SceneService::LoadingOperations() const {
    std::vector<engine::AsyncOperation> operations;
    for (const auto& f : loadingOperations_)
        operations.push_back(f.operation);
    return operations;
}

// Compares the text exactly as it was given to the load, so a path and a bare name are different
// entries.
bool SceneService::IsSceneLoading(const std::string& sceneNameOrPath) const {
    return std::find(loadingScenes_.begin(), loadingScenes_.end(), sceneNameOrPath) != loadingScenes_.end();
}

bool SceneService::IsSceneOpen(const std::string& sceneNameOrPath) const {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
        if (scene.name() == sceneNameOrPath || scene.path() == sceneNameOrPath) return true;
    }
    return false;
}

// Accepts the full build path or the bare name, letter for letter.
bool SceneService::IsSceneValid(const std::string& sceneNameOrPath) const {
    if (sceneNameOrPath.empty()) return false;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        const std::string path = engine::SceneManager::GetScenePathByBuildIndex(i);
        if (path == sceneNameOrPath) return true;
        const auto slash = path.find_last_of('/');
        const auto dot = path.find_last_of('.');
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        // "Scenes/GameScene.scene" has begin 7 and end 16, giving "GameScene". A dot before begin
        // belongs to a folder, so the name then runs to the end of the path.
        const std::size_t end = (dot == std::string::npos || dot < begin) ? path.size() : dot;
        if (path.substr(begin, end - begin) == sceneNameOrPath) return true;
    }
    return false;
}

} // namespace foundation
