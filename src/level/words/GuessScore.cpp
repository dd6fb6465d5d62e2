#include "level/words/GuessScore.h"

#include <algorithm>

#include "level/LevelText.h"

namespace level {

std::vector<TileStatus> ScoreGuess(std::u16string_view guess, std::u16string_view target,
                                   std::int32_t letterCount) {
    const auto count = static_cast<std::size_t>(std::max(letterCount, 0));
    const auto scored = std::min(count, guess.size());
    const auto targetLength = std::min(count, target.size());
    std::vector<TileStatus> status(std::max(count, guess.size()), TileStatus::Wrong);
    std::vector<bool> matched(targetLength, false);
    // Exact matches first, so a wrong-place mark never takes a target letter a later exact match needs;
    // None marks a letter the target holds somewhere.
    for (std::size_t i = 0; i < scored; ++i) {
        if (i < targetLength && guess[i] == target[i]) {
            status[i] = TileStatus::Correct;
            matched[i] = true;
        } else if (target.substr(0, targetLength).find(guess[i]) != std::u16string_view::npos) {
            status[i] = TileStatus::None;
        }
    }
    // Repeated guess letters take the free target occurrences from left to right.
    for (std::size_t i = 0; i < scored; ++i) {
        if (status[i] != TileStatus::None) continue;
        status[i] = TileStatus::Wrong;
        for (std::size_t j = 0; j < targetLength; ++j)
            if (target[j] == guess[i] && !matched[j]) {
                matched[j] = true;
                status[i] = TileStatus::WrongPlace;
                break;
            }
    }
    return status;
}

std::vector<TileDefinition> ScoredRow(std::u16string_view guess, const std::vector<TileStatus>& statuses) {
    std::vector<TileDefinition> row;
    row.reserve(guess.size());
    for (std::size_t i = 0; i < guess.size(); ++i)
        row.emplace_back(ToUpperInvariant(guess[i]), i < statuses.size() ? statuses[i] : TileStatus::Wrong,
                         static_cast<std::int32_t>(i));
    return row;
}

bool IsWinningRow(const std::vector<TileDefinition>& row) {
    return !row.empty() && std::all_of(row.begin(), row.end(), [](const TileDefinition& t) {
        return t.status == TileStatus::Correct;
    });
}

} // namespace level
