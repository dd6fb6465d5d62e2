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
struct CurrentRowTextChanged {
    std::u16string CurrentInputText;
    std::int32_t TargetWordLetterCount = 0;
};
// The list is the level core's working list of the latest guess; a receiver keeping it copies it.
struct AnswerUpdateSignal {
    std::vector<level::TileDefinition> TileDefinitions;
    bool CanMoveNextRow = false;
    bool IsLastRow = false;
    std::int32_t CurrentRow = 0;
};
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
struct RewardedHintSignal {};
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
};

} // namespace board
