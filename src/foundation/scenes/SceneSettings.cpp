#include "foundation/scenes/SceneSettings.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, SceneSettingsLevelScene& scene) {
    reader.Read("LevelType", scene.LevelType);
    reader.Read("SceneReference", scene.SceneReference);
}

void ReadJson(const core::JsonReader& reader, SceneSettings& settings) {
    reader.Read("LevelScenes", settings.LevelScenes);
    reader.Read("MainScene", settings.MainScene);
    reader.Read("InitialScene", settings.InitialScene);
    reader.Read("GameScene", settings.GameScene);
    reader.Read("MetaScene", settings.MetaScene);
}

} // namespace foundation
