#pragma once
// The splash parts of the loading screen: its background, title and loading text take the stored
// theme before any service exists, and a random loading tip shows under the bar in the player's
// language.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
class Scene;
}

namespace app {

// Adds them to the loading scene being built (its canvas "LoadingCanvas"); `contentDir` holds the
// string tables. `tipSeed` makes the tip repeat (scripted runs); none draws a new one each start.
void AddSplashScreen(engine::Scene scene, const std::filesystem::path& contentDir,
                     std::optional<std::uint32_t> tipSeed);

} // namespace app
