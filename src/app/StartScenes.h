#pragma once
// The scenes a run may start in (`--scene`). The loading scene starts the whole game and the showcase
// is a canvas of its own; the main, game and level scenes are opened by the game, on what the scenes
// before them built, so they cannot start on their own.
#include <string>
#include <string_view>

namespace app {

inline constexpr const char* kLoadingSceneName = "LoadingScene";

// Empty when `name` can start a run; else why not.
std::string StartSceneError(std::string_view name);

// The names a run may start in, for help texts: "LoadingScene, Showcase".
std::string StartSceneNames();

} // namespace app
