/*
 * Turns key signals into the text of the input row and reports the result on the same bus. A
 * letter, delete or enter key is dropped silently while the row is closed; otherwise it is either
 * refused with a signal or applied to currentInput and announced through SendChange. The letter
 * count and the open state come from outside the keys, and at the initial count of 0 even the
 * first letter is refused.
 */
#include "board/keyboard/InputRecorder.h"

#include "board/BoardSignals.h"

namespace board {

InputRecorder::InputRecorder(std::shared_ptr<core::SignalBus> signalBus) : signalBus_(std::move(signalBus)) {}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Initialize() {
    // A second call would otherwise subscribe again and type every letter twice.
    if (!subscriptions_.Empty()) return;
    subscriptions_ +=
        signalBus_->Subscribe<LetterCountChangeSignal>(this, &InputRecorder::OnLetterCountChange);
    subscriptions_ += signalBus_->Subscribe<TextButtonClickSignal>(this, &InputRecorder::OnText);
    subscriptions_ += signalBus_->Subscribe<DeleteButtonClickSignal>(this, &InputRecorder::OnDelete);
    subscriptions_ += signalBus_->Subscribe<EnterButtonClickSignal>(this, &InputRecorder::OnEnter);
    subscriptions_ +=
        signalBus_->Subscribe<SecondChanceButtonClickSignal>(this, &InputRecorder::OnSecondChance);
    // Without declared answers rowOpen_ keeps its initial true and the row never closes.
    if (signalBus_->IsDeclared<AnswerUpdateSignal>())
        subscriptions_ += signalBus_->Subscribe<AnswerUpdateSignal>(this, &InputRecorder::OnAnswerUpdate);
}

void InputRecorder::Dispose() {
    subscriptions_.Reset();
}

void InputRecorder::OnText(const TextButtonClickSignal& signal) {
    if (!rowOpen_) return;
    // With a count of 5, the fifth letter finds size 4 and is added; the sixth finds size 5 and is
    // refused.
    if (static_cast<std::int32_t>(currentInput.size()) >= currentLetterCount) {
        Refuse(RefusedInput::LetterIntoFullRow);
        return;
    }
    currentInput.push_back(signal.Character);
    SendChange(RowTextChange::Typed);
}

void InputRecorder::OnDelete() {
    if (!rowOpen_) return;
    if (currentInput.empty()) {
        Refuse(RefusedInput::DeleteFromEmptyRow);
        return;
    }
    currentInput.pop_back();
    SendChange(RowTextChange::Deleted);
}

void InputRecorder::OnEnter(const EnterButtonClickSignal& signal) {
    if (!rowOpen_) return;
    if (signal.tileStatus != EnterTileStatus::Available) {
        Refuse(RefusedInput::EnterWithoutAGuess);
        return;
    }
    // The guess goes as a value; the level has scored it (and answered) when the fire returns.
    const std::u16string guess = currentInput;
    // Cleared before the fire, so a listener that reads the recorder while scoring finds an empty
    // row; the guess lives on in the copy.
    currentInput.clear();
    signalBus_->TryFire(GuessSubmittedSignal{guess});
    SendChange(RowTextChange::Submitted);
}

void InputRecorder::OnSecondChance(const SecondChanceButtonClickSignal& signal) {
    if (!signal.CanContinue) return;
    currentInput.clear();
    SendChange(RowTextChange::Cleared);
}

void InputRecorder::OnLetterCountChange(const LetterCountChangeSignal& signal) {
    // Letters already typed stay, and the new count goes out with the next change.
    currentLetterCount = signal.LetterCount;
}

void InputRecorder::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    rowOpen_ = signal.CanMoveNextRow;
}

void InputRecorder::SendChange(RowTextChange change) {
    signalBus_->TryFire(CurrentRowTextChanged{currentInput, currentLetterCount, change});
}

void InputRecorder::Refuse(RefusedInput input) {
    signalBus_->TryFire(InputRefusedSignal{input});
}

} // namespace board
