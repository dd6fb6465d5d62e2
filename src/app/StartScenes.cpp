/*
 * Decides whether a scene name may start a run, using two fixed lists: names that can start and
 * names that only the game opens. The error texts take their list of valid names from the same
 * table as the check, so the two cannot drift apart.
 */
#include "app/StartScenes.h"

#include <array>

#include "app/GameScenes.h"
#include "app/ShowcaseScene.h"
#include "app/LevelScene.h"

namespace app {
namespace {
// The order here is the order in which the names are listed to the user.
constexpr std::array<std::string_view, 2> kStartable = {kLoadingSceneName, kShowcaseSceneName};
constexpr std::array<std::string_view, 3> kOpenedByTheGame = {kMainSceneName, kGameSceneName,
                                                              level::kLevelSceneName};
} // namespace

std::string StartSceneNames() {
    std::string names;
    for (const auto name : kStartable) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::string StartSceneError(std::string_view name) {
    for (const auto startable : kStartable)
        if (name == startable) return {};
    // These names are known, so they get a reason; any other, say Foo, gets "unknown scene 'Foo'"
    // and the list of names.
    for (const auto opened : kOpenedByTheGame)
        if (name == opened)
            return std::string(name) + " cannot start on its own: the game opens it after " + kLoadingSceneName +
                   " (scenes to start in: " + StartSceneNames() + ")";
    return "unknown scene '" + std::string(name) + "' (scenes to start in: " + StartSceneNames() + ")";
}

} // namespace app
