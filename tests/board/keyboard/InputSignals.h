#pragma once
// The keyboard-input signals the recorder and the keyboard need declared on a test's bus.
#include "board/BoardSignals.h"
#include "core/signals/SignalBus.h"

namespace testsupport {

inline void DeclareKeyboardInputSignals(core::SignalBus& bus) {
    using namespace board;
    bus.DeclareSignal<TextButtonClickSignal>().OptionalSubscriber();
    bus.DeclareSignal<DeleteButtonClickSignal>().OptionalSubscriber();
    bus.DeclareSignal<EnterButtonClickSignal>().OptionalSubscriber();
    bus.DeclareSignal<SecondChanceButtonClickSignal>().OptionalSubscriber();
    bus.DeclareSignal<LetterCountChangeSignal>().OptionalSubscriber();
    bus.DeclareSignal<CurrentRowTextChanged>().OptionalSubscriber();
    bus.DeclareSignal<InputRefusedSignal>().OptionalSubscriber();
    bus.DeclareSignal<GuessSubmittedSignal>().OptionalSubscriber();
}

} // namespace testsupport
