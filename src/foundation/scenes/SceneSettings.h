#pragma once
// The scene table of the game: which scene plays each level type, and the main, initial, game and
// meta scenes.
#include <vector>

#include "core/json/JsonReader.h"
#include "foundation/scenes/SceneReference.h"
#include "level/LevelType.h"

namespace foundation {

struct SceneSettingsLevelScene {
    level::LevelType LevelType = level::LevelType::Default;
    foundation::SceneReference SceneReference;
};

struct SceneSettings {
    // Searched in order.
    std::vector<SceneSettingsLevelScene> LevelScenes;
    foundation::SceneReference MainScene;
    foundation::SceneReference InitialScene;
    foundation::SceneReference GameScene;
    foundation::SceneReference MetaScene;
};

void ReadJson(const core::JsonReader& reader, SceneSettingsLevelScene& scene);
void ReadJson(const core::JsonReader& reader, SceneSettings& settings);

} // namespace foundation
