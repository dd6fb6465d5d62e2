#pragma once
// The on-screen keyboard: letter keys coloured by letter state, a delete key and an enter key whose
// state follows the input row.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/EnterTileStatus.h"
#include "board/IWordDictionary.h"
#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"
#include "level/TileDefinition.h"

namespace board {

struct CurrentRowTextChanged;
struct AnswerUpdateSignal;

class KeyboardHandler {
public:
    using Inject = core::Deps<core::SignalBus, core::Optional<IWordDictionary>>;
    KeyboardHandler(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<IWordDictionary> dictionary);
    ~KeyboardHandler();
    KeyboardHandler(const KeyboardHandler&) = delete;
    KeyboardHandler& operator=(const KeyboardHandler&) = delete;

    void Initialize();
    void Dispose();

    // Taps; ignored while the keyboard is closed.
    void PressLetter(char16_t letter);
    void PressDelete();
    void PressEnter();

    // Non-interactive; touches pass through.
    void CloseKeyboard();
    bool IsInteractable() const { return interactable_; }

    // In list order; a Correct key keeps its colour and a WrongPlace key changes only to Correct.
    void UpdateTextTiles(const std::vector<level::TileDefinition>& characterDefinitions);
    level::TileStatus KeyStatus(char16_t letter) const;
    EnterTileStatus EnterStatus() const { return enterStatus_; }

private:
    void OnRowTextChanged(const CurrentRowTextChanged& signal);
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<IWordDictionary> dictionary_;
    std::map<char16_t, level::TileStatus> keys_;
    EnterTileStatus enterStatus_ = EnterTileStatus::Disabled;
    bool interactable_ = true;
    bool subscribed_ = false;
};

} // namespace board
