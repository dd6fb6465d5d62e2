#include "board/TargetWordDemonstrator.h"

#include "board/BoardSignals.h"
#include "core/tasks/Waits.h"

namespace board {

using level::TileDefinition;
using level::TileStatus;

TargetWordDemonstrator::TargetWordDemonstrator(std::shared_ptr<core::SignalBus> signalBus)
    : signalBus_(std::move(signalBus)) {}

void TargetWordDemonstrator::PrepareShowCase(std::int32_t columnCount) {
    cells_.clear();
    for (std::int32_t i = 0; i < columnCount; ++i)
        cells_.push_back(TileDefinition{TileStatus::None, 0, i});
    lettersToFind_.clear();
    completed_ = false;
}

void TargetWordDemonstrator::SetLetters(const std::u16string& targetWord) {
    if (cells_.size() < targetWord.size()) PrepareShowCase(static_cast<std::int32_t>(targetWord.size()));
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i].status = TileStatus::None;
        cells_[i].character = i < targetWord.size() ? targetWord[i] : 0;
    }
    lettersToFind_ = targetWord;
    completed_ = false;
}

void TargetWordDemonstrator::DiscloseLetter(std::int32_t index, char16_t character, bool fireSignal) {
    if (index < 0 || index >= static_cast<std::int32_t>(cells_.size())) return;
    auto& cell = cells_[static_cast<std::size_t>(index)];
    if (cell.status == TileStatus::Correct) return;
    cell.status = TileStatus::Correct;
    cell.character = character;
    if (auto pos = lettersToFind_.find(character); pos != std::u16string::npos) lettersToFind_.erase(pos, 1);
    if (lettersToFind_.empty() && !completed_) {
        completed_ = true;
        signalBus_->TryFire(TWDCompletedSignal{});
    }
    if (fireSignal) signalBus_->Fire(LetterDisclosed{TileDefinition{TileStatus::Correct, character, index}});
}

core::Task<void> TargetWordDemonstrator::DoSuccessTween() {
    co_await core::Tasks::Delay(kSuccessTweenSeconds);
}

} // namespace board
