#pragma once
// The play signals between the level handler, board, keyboard, hints and boosters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoosterType.h"
#include "board/EnterTileStatus.h"
#include "level/TileDefinition.h"

namespace board {

struct TextButtonClickSignal {
    char16_t Character = 0;
};
struct DeleteButtonClickSignal {};
struct EnterButtonClickSignal {
    EnterTileStatus tileStatus = EnterTileStatus::Disabled;
};
// What the input recorder's last change did to the typed row.
enum class RowTextChange {
    Typed,     // a letter was appended
    Deleted,   // the last letter was removed
    Submitted, // the row went as a guess (GuessSubmittedSignal) and starts again empty
    Cleared,   // a granted second chance emptied the row
};
// Sent by the input recorder, the one owner of the typed row, after every change: the enter key and
// the board render it.
struct CurrentRowTextChanged {
    std::u16string CurrentInputText;
    std::int32_t TargetWordLetterCount = 0;
    RowTextChange Change = RowTextChange::Typed;
};
// A key the input recorder refused; the row is unchanged and the board shakes the cells concerned.
enum class RefusedInput { LetterIntoFullRow, DeleteFromEmptyRow, EnterWithoutAGuess };
struct InputRefusedSignal {
    RefusedInput Input = RefusedInput::LetterIntoFullRow;
};
// A full row that is a word, entered: the guess as a value, sent by the input recorder before it
// empties the row. The level scores it and answers with one AnswerUpdateSignal.
struct GuessSubmittedSignal {
    std::u16string Guess;
};
// The one result of a scored row, sent by the level: board, keyboard and target-word row render it.
// The list is the level core's working list of the latest guess; a receiver keeping it copies it.
struct AnswerUpdateSignal {
    std::vector<level::TileDefinition> TileDefinitions;
    bool CanMoveNextRow = false;
    bool IsLastRow = false;
    std::int32_t CurrentRow = 0;
};
// A letter disclosed outside a guess (a hint, a booster); a guess's letters travel in its
// AnswerUpdateSignal.
struct LetterDisclosed {
    level::TileDefinition tileDefinition;
};
struct KeyboardStateChangedSignal {
    bool IsAvailable = false;
};
// Declared in the main scene: the second-chance popup answers with it.
struct SecondChanceButtonClickSignal {
    bool CanContinue = false;
};
struct TWDCompletedSignal {};
struct LetterCountChangeSignal {
    std::int32_t LetterCount = 0;
};
// Reveal a letter: -1 a random hidden one, otherwise the letter at that position of the target word.
struct HintButtonClickSignal {
    std::int32_t overwrittenIndex = -1;
};
struct HintButtonDisappearSignal {};
struct OnHintUsedSignal {};
// A rewarded hint's ad: the level's stopwatch stops while it runs.
struct RewardedHintSignal {
    enum class Status { None = 0, Started = 1, Ended = 2 };
    Status AdStatus = Status::None;
    bool IsRewardGiven = false;
};
// What a booster hands its animation (created by the sender, read by the receivers).
struct BoosterSpecific {
    virtual ~BoosterSpecific() = default;
};
struct HintSpecific : BoosterSpecific {};
struct SkipSpecific : BoosterSpecific {};
// Screen rectangles in canvas pixels of the level screen (x, y of the centre; width, height).
struct BoosterButtonRect {
    float x = 0, y = 0, width = 0, height = 0;
};
struct ArrowSpecific : BoosterSpecific {
    BoosterButtonRect arrowButtonRect; // where the arrows start
};
struct HammerSpecific : BoosterSpecific {
    BoosterButtonRect hammerButtonRect; // where the hammer starts and returns to
};
struct TargetSpecific : BoosterSpecific {
    std::int32_t targetHintOverwrittenIndex = -1; // the position the player picked
};

// A booster was paid for and starts acting; the payload may be empty.
struct BoosterActivatedSignal {
    BoosterType boosterType = BoosterType::Arrow;
    std::shared_ptr<const BoosterSpecific> boosterSpecific;
};
struct BoosterDeactivatedSignal {
    BoosterType boosterType = BoosterType::Arrow;
};
// A booster's effect and animation are over (the target booster: a position was picked).
struct BoosterCompletedSignal {
    BoosterType boosterType = BoosterType::Arrow;
    std::shared_ptr<const BoosterSpecific> boosterSpecific;
};
struct HammerHitButtonClickedSignal {};

// Main-scene board signals.
struct AppearingHintStateChangedSignal {
    bool IsActive = false;
};
struct HintCountChangeSignal {
    std::int32_t Count = 0;
};
// The free-booster offer closed: which booster it offered and whether it gave it.
struct BoosterUseAttemptSignal {
    BoosterType boosterType = BoosterType::Arrow;
    bool IsSuccessful = false;
};

} // namespace board
