#pragma once
// The play signals between the level handler, board, keyboard, hints and boosters.
#include <cstdint>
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
struct HintButtonClickSignal {};
struct HintButtonDisappearSignal {};
struct OnHintUsedSignal {};
// A rewarded hint's ad: the level's stopwatch stops while it runs.
struct RewardedHintSignal {
    enum class Status { None = 0, Started = 1, Ended = 2 };
    Status AdStatus = Status::None;
    bool IsRewardGiven = false;
};
struct BoosterActivatedSignal {
    BoosterType boosterType = BoosterType::Arrow;
    std::string boosterSpecific;
};
struct BoosterDeactivatedSignal {
    BoosterType boosterType = BoosterType::Arrow;
    std::string boosterSpecific;
};
struct BoosterCompletedSignal {
    BoosterType boosterType = BoosterType::Arrow;
    std::string boosterSpecific;
};
struct HammerHitButtonClickedSignal {};

// Main-scene board signals.
struct AppearingHintStateChangedSignal {
    bool IsActive = false;
};
struct HintCountChangeSignal {
    std::int32_t Count = 0;
};
struct BoosterUseAttemptSignal {
    BoosterType boosterType = BoosterType::Arrow;
    // The free booster offer granted the booster.
    bool IsSuccessful = false;
};

} // namespace board
