#pragma once
// The letters of the input row, as the keys type them. The recorder is the one owner of the typed
// row: it sends every change (CurrentRowTextChanged), every refused key (InputRefusedSignal) and the
// submitted guess (GuessSubmittedSignal); nobody else keeps the row or reads it on enter. A row stays
// closed to keys from the level's answer that ends the rows until one that opens the next.
#include <cstdint>
#include <memory>
#include <string>

#include "board/BoardPorts.h"
#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"

namespace board {

struct TextButtonClickSignal;
struct EnterButtonClickSignal;
struct SecondChanceButtonClickSignal;
struct LetterCountChangeSignal;
struct AnswerUpdateSignal;
enum class RowTextChange;
enum class RefusedInput;

class InputRecorder : public IInputRecorder {
public:
    using Inject = core::Deps<core::SignalBus>;
    explicit InputRecorder(std::shared_ptr<core::SignalBus> signalBus);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Subscribes to the keys, the second chance and the level's answers; Dispose undoes it.
    void Initialize();
    void Dispose();

    const std::u16string& CurrentInput() const { return currentInput; }
    void SetInitialLetterCount(std::int32_t letterCount) override { currentLetterCount = letterCount; }
    // False from an answer that leaves no row to type into until one that moves to a new row.
    bool IsRowOpen() const { return rowOpen_; }

    std::u16string currentInput;
    std::int32_t currentLetterCount = 0;

private:
    void OnText(const TextButtonClickSignal& signal);
    void OnDelete();
    void OnEnter(const EnterButtonClickSignal& signal);
    void OnSecondChance(const SecondChanceButtonClickSignal& signal);
    void OnLetterCountChange(const LetterCountChangeSignal& signal);
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    void SendChange(RowTextChange change);
    void Refuse(RefusedInput input);

    std::shared_ptr<core::SignalBus> signalBus_;
    bool rowOpen_ = true;
    core::Subscriptions subscriptions_; // the keys, the letter count and the answers, from Initialize until Dispose
};

} // namespace board
