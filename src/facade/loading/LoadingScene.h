#pragma once
// The loading scene's objects: the canvas with the background, the title, the bar with its shine and
// the loading message, and the handler that runs the screen. The app injects the handler.
#include <string>

namespace framework {

inline constexpr int LoadingCanvasSortingOrder = 20000;

// Builds into the scene being built (or the active one). `sceneToLoad` is the main scene.
void BuildLoadingScene(const std::string& sceneToLoad);

} // namespace framework
