#pragma once
// Fired on every change of the game state (also when the same state is set again).
#include "foundation/game/GameState.h"

namespace foundation {

class GameStateSignal {
public:
    GameStateSignal() = default;
    explicit GameStateSignal(foundation::GameState gameState) : gameState_(gameState) {}
    foundation::GameState GameState() const { return gameState_; }

private:
    foundation::GameState gameState_ = foundation::GameState::Ready;
};

} // namespace foundation
