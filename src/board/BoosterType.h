/*
 * Gives each booster type a fixed number, from 0 to 4.
 */
#pragma once

namespace board {

enum class BoosterType { Arrow = 0, Hammer = 1, Hint = 2, Skip = 3, Target = 4 };

} // namespace board
