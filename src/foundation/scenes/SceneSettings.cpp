/*
 * Binds JSON keys to struct fields: each ReadJson overload passes its member table to
 * core::ReadMembers together with the value to fill.
 */
#include "foundation/scenes/SceneSettings.h"

#include "core/json/JsonMembers.h"

namespace foundation {
namespace {

// The strings are the keys looked up in the data, so a field can be renamed in C++ without
// touching stored settings as long as its string stays.
constexpr auto kSceneSettingsLevelSceneMembers =
    core::JsonMembers(core::Member("LevelType", &SceneSettingsLevelScene::LevelType),
                      core::Member("SceneReference", &SceneSettingsLevelScene::SceneReference));
// A field added to SceneSettings also needs an entry here to be read.
constexpr auto kSceneSettingsMembers =
    core::JsonMembers(core::Member("LevelScenes", &SceneSettings::LevelScenes),
                      core::Member("MainScene", &SceneSettings::MainScene),
                      core::Member("InitialScene", &SceneSettings::InitialScene),
                      core::Member("GameScene", &SceneSettings::GameScene),
                      core::Member("MetaScene", &SceneSettings::MetaScene));

} // namespace

void ReadJson(const core::JsonReader& reader, SceneSettingsLevelScene& value) {
    core::ReadMembers(reader, value, kSceneSettingsLevelSceneMembers);
}

void ReadJson(const core::JsonReader& reader, SceneSettings& value) {
    core::ReadMembers(reader, value, kSceneSettingsMembers);
}

} // namespace foundation
