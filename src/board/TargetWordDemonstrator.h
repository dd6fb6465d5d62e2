#pragma once
// The target-word row above the board: one cell per letter, hidden until disclosed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "level/TileDefinition.h"

namespace board {

class TargetWordDemonstrator {
public:
    using Inject = core::Deps<core::SignalBus>;
    explicit TargetWordDemonstrator(std::shared_ptr<core::SignalBus> signalBus);

    static constexpr double kSuccessTweenSeconds = 0.5;

    void PrepareShowCase(std::int32_t columnCount);
    // Every cell takes its letter hidden (None); the letters still to find are the word's.
    void SetLetters(const std::u16string& targetWord);
    // Shows `character` at `index` as Correct unless it already is; announces completion when the last
    // letter is found; publishes LetterDisclosed when asked.
    void DiscloseLetter(std::int32_t index, char16_t character, bool fireSignal);
    core::Task<void> DoSuccessTween();

    const std::vector<level::TileDefinition>& Cells() const { return cells_; }
    const std::u16string& LettersToFind() const { return lettersToFind_; }
    bool IsCompleted() const { return completed_; }

private:
    std::shared_ptr<core::SignalBus> signalBus_;
    std::vector<level::TileDefinition> cells_;
    std::u16string lettersToFind_;
    bool completed_ = false;
};

} // namespace board
