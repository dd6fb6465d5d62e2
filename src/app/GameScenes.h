#pragma once
// The game's scenes after the loading scene: the persistent main scene (its container, the loading
// panel, the framework wrapper) and the game scene (the game state and the home menu). Each builds its
// container before its objects wake, so they are injected from it.
#include <filesystem>

namespace app {

constexpr const char* kMainSceneName = "MainScene";
constexpr const char* kGameSceneName = "GameScene";

// `contentDir` holds settings/KorvelSettings.json and the content the stand-ins serve.
void BuildMainScene(const std::filesystem::path& contentDir);
void BuildGameScene();

} // namespace app
