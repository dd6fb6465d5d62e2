#pragma once
// The splash parts of the loading screen: its background, title and loading text take the stored
// theme before any service exists, and a random loading tip shows under the bar in the player's
// language.
#include <filesystem>

namespace engine {
class Scene;
}

namespace app {

// Adds them to the loading scene being built (its canvas "LoadingCanvas"); `contentDir` holds the
// string tables.
void AddSplashScreen(engine::Scene scene, const std::filesystem::path& contentDir);

} // namespace app
