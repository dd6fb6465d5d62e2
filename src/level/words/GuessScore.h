#pragma once
// Scoring one guess: pure functions of the guess and the target, so the level can apply the result
// and everyone else only renders it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "level/TileDefinition.h"

namespace level {

// One status per guess position, over the longer of the guess and `letterCount`. Letters are compared
// exactly, one code unit against another: Correct in place; WrongPlace when the target holds the letter
// at a position no exact match and no earlier guess letter has taken; Wrong otherwise. Only the first
// `letterCount` positions are scored; the rest stay Wrong.
std::vector<TileStatus> ScoreGuess(std::u16string_view guess, std::u16string_view target,
                                   std::int32_t letterCount);

// The row a guess makes from its statuses: one definition per guess letter, the letter upper case, a
// position without a status Wrong.
std::vector<TileDefinition> ScoredRow(std::u16string_view guess, const std::vector<TileStatus>& statuses);

// Every letter of a non-empty row is Correct.
bool IsWinningRow(const std::vector<TileDefinition>& row);

} // namespace level
