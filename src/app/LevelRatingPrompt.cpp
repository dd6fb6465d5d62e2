/*
 * Remembers the number of a completed level until the next game state signal, which uses it up: a
 * win passes it to the rating service if that is ready, and another state drops it.
 */
#include "app/LevelRatingPrompt.h"

#include "level/ILevel.h"
#include "level/LevelBase.h"

namespace app {

void LevelRatingPrompt::Initialize() {
    if (!bus_->IsDeclared<level::LevelCompletedSignal>() || !bus_->IsDeclared<foundation::GameStateSignal>()) return;
    subscriptions_ += bus_->Subscribe<level::LevelCompletedSignal>(this, &LevelRatingPrompt::OnLevelCompleted);
    subscriptions_ += bus_->Subscribe<foundation::GameStateSignal>(this, &LevelRatingPrompt::OnGameStateChanged);
}

void LevelRatingPrompt::Dispose() {
    subscriptions_.Reset();
}

void LevelRatingPrompt::OnLevelCompleted(const level::LevelCompletedSignal& signal) {
    const bool daily = signal.Level && signal.Level->LevelBase() &&
                       signal.Level->LevelBase()->LevelType == level::LevelType::Daily;
    // Read before the win moves the player on; the number the player sees is one more than the index.
    completedLevel_ = daily ? std::nullopt : std::optional(levels_->CurrentLevelNumber() + 1);
}

void LevelRatingPrompt::OnGameStateChanged(const foundation::GameStateSignal& signal) {
    // Emptied before the checks, so one completed level asks at most once and a later win cannot
    // reuse an old number. With CurrentLevelNumber at 4, the prompt gets 5.
    const auto level = std::exchange(completedLevel_, std::nullopt);
    if (signal.GameState() != foundation::GameState::Won || !level || !gateway_) return;
    if (auto rating = gateway_->Services().Rating(); rating && rating->IsReady()) rating->OnReadyToShowRating(*level);
}

} // namespace app
