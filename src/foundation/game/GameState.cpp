/*
 * Turns a game state into its English name. The switch has no default, so a compiler can warn
 * about an unhandled enumerator; a value outside the enum gives "Unknown".
 */
#include "foundation/game/GameState.h"

namespace foundation {

std::string_view ToString(GameState state) {
    switch (state) {
    case GameState::Ready:
        return "Ready";
    case GameState::Playing:
        return "Playing";
    case GameState::Paused:
        return "Paused";
    case GameState::Won:
        return "Won";
    case GameState::Failed:
        return "Failed";
    case GameState::Skipped:
        return "Skipped";
    }
    return "Unknown";
}

} // namespace foundation
