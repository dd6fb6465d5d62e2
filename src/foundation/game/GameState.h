/*
 * Defines the states a game can be in and their conversion to text.
 */
#pragma once
#include <string_view>

namespace foundation {

enum class GameState { Ready = 0, Playing = 1, Paused = 2, Won = 3, Failed = 4, Skipped = 5 };

std::string_view ToString(GameState state);

} // namespace foundation
