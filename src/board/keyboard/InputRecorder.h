#pragma once
// The letters of the input row, as the keys type them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"

namespace board {

struct TextButtonClickSignal;
struct EnterButtonClickSignal;
struct SecondChanceButtonClickSignal;
struct LetterCountChangeSignal;

class InputRecorder {
public:
    using Inject = core::Deps<core::SignalBus>;
    explicit InputRecorder(std::shared_ptr<core::SignalBus> signalBus);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Called when the level scene starts, after the level handler has subscribed: the handler reads
    // the row on enter before the recorder empties it.
    void Initialize();
    void Dispose();

    const std::u16string& CurrentInput() const { return currentInput; }
    void SetInitialLetterCount(std::int32_t letterCount) { currentLetterCount = letterCount; }

    std::u16string currentInput;
    std::int32_t currentLetterCount = 0;

private:
    void OnText(const TextButtonClickSignal& signal);
    void OnDelete();
    void OnEnter(const EnterButtonClickSignal& signal);
    void OnSecondChance(const SecondChanceButtonClickSignal& signal);
    void OnLetterCountChange(const LetterCountChangeSignal& signal);
    void SendChange();

    std::shared_ptr<core::SignalBus> signalBus_;
    core::Subscriptions subscriptions_; // the keys and the letter count, from Initialize until Dispose
};

} // namespace board
