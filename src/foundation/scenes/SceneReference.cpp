/*
 * Takes the scene name out of a path and reads a reference from JSON text, leaving the target
 * unchanged on failure.
 */
#include "foundation/scenes/SceneReference.h"

namespace foundation {

std::string SceneReference::SceneName() const {
    const auto slash = ScenePath.find_last_of('/');
    std::string name = slash == std::string::npos ? ScenePath : ScenePath.substr(slash + 1);
    // Searched after the folders are cut off, so a dot in a folder name is harmless.
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool ReadJsonValue(const core::Json& value, SceneReference& out, std::string_view path) {
    std::string text;
    if (!core::ReadJsonValue(value, text, path)) return false;
    out.ScenePath = std::move(text);
    return true;
}

} // namespace foundation
