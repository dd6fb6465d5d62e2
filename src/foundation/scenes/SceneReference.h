#pragma once
// A scene named by its path in the build list ("Scenes/GameScene.scene", or a bare "GameScene").
#include <string>

#include "core/json/JsonReader.h"

namespace foundation {

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string scenePath) : ScenePath(std::move(scenePath)) {}
    SceneReference(const SceneReference&) = default;
    SceneReference& operator=(const SceneReference&) = default;

    // The last segment of the path without its extension.
    std::string SceneName() const;
    SceneReference Clone() const { return SceneReference(*this); }
    std::string ToString() const { return ScenePath; }

    std::string ScenePath;
};

// Read from the path text.
bool ReadJsonValue(const core::Json& value, SceneReference& out, std::string_view path);

} // namespace foundation
