#pragma once
// The faces of the keyboard, the target-word row and the input row that the level drives; the level
// scene binds its KeyboardHandler, TargetWordDemonstrator and InputRecorder behind them. The level
// also drives the board itself (IBoardHandler.h). Everything else the level tells them travels as
// one AnswerUpdateSignal per scored row.
#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "level/TileDefinition.h"

namespace board {

// The input recorder: owns the typed row and sends the submitted guess.
class IInputRecorder {
public:
    virtual ~IInputRecorder() = default;
    // The most letters the row takes.
    virtual void SetInitialLetterCount(std::int32_t letterCount) = 0;
};

// The on-screen keyboard.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    // Colours the letter keys by the precedence of their states.
    virtual void UpdateTextTiles(const std::vector<level::TileDefinition>& characterDefinitions) = 0;
    // Keys stay visible but take no touches for the rest of the level.
    virtual void CloseKeyboard() = 0;
};

// The target-word row above the board.
class ITargetWordDemonstrator {
public:
    virtual ~ITargetWordDemonstrator() = default;
    virtual void PrepareShowCase(std::int32_t columnCount) = 0;
    // Every cell takes its letter hidden.
    virtual void SetLetters(const std::u16string& targetWord) = 0;
    // Shows `character` at `index` as Correct unless it already is; sends LetterDisclosed when asked.
    virtual void DiscloseLetter(std::int32_t index, char16_t character, bool fireSignal) = 0;
    virtual core::Task<void> DoSuccessTween() = 0;
};

} // namespace board
