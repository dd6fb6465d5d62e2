#include "board/keyboard/InputRecorder.h"

#include "board/BoardSignals.h"

namespace board {

InputRecorder::InputRecorder(std::shared_ptr<core::SignalBus> signalBus) : signalBus_(std::move(signalBus)) {}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Initialize() {
    if (!subscriptions_.Empty()) return;
    subscriptions_ +=
        signalBus_->Subscribe<LetterCountChangeSignal>(this, &InputRecorder::OnLetterCountChange);
    subscriptions_ += signalBus_->Subscribe<TextButtonClickSignal>(this, &InputRecorder::OnText);
    subscriptions_ += signalBus_->Subscribe<DeleteButtonClickSignal>(this, &InputRecorder::OnDelete);
    subscriptions_ += signalBus_->Subscribe<EnterButtonClickSignal>(this, &InputRecorder::OnEnter);
    subscriptions_ +=
        signalBus_->Subscribe<SecondChanceButtonClickSignal>(this, &InputRecorder::OnSecondChance);
}

void InputRecorder::Dispose() {
    subscriptions_.Reset();
}

void InputRecorder::OnText(const TextButtonClickSignal& signal) {
    if (static_cast<std::int32_t>(currentInput.size()) >= currentLetterCount) return;
    currentInput.push_back(signal.Character);
    SendChange();
}

void InputRecorder::OnDelete() {
    if (currentInput.empty()) return;
    currentInput.pop_back();
    SendChange();
}

void InputRecorder::OnEnter(const EnterButtonClickSignal& signal) {
    if (signal.tileStatus != EnterTileStatus::Available) return;
    currentInput.clear();
    SendChange();
}

void InputRecorder::OnSecondChance(const SecondChanceButtonClickSignal& signal) {
    if (!signal.CanContinue) return;
    currentInput.clear();
    SendChange();
}

void InputRecorder::OnLetterCountChange(const LetterCountChangeSignal& signal) {
    currentLetterCount = signal.LetterCount;
}

void InputRecorder::SendChange() {
    signalBus_->TryFire(CurrentRowTextChanged{currentInput, currentLetterCount});
}

} // namespace board
