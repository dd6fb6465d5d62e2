/*
 * Turns key taps into bus signals and keeps the state of the keys from the signals that come back.
 * The text of the current row decides the enter state, and scored answers go through
 * UpdateTextTiles to the letter keys. Initialize starts the listening; Dispose, which the
 * destructor also calls, ends it. Letters are upper-cased before lookup, so both cases share one
 * key.
 */
#include "board/KeyboardHandler.h"

#include "board/BoardSignals.h"
#include "level/LevelText.h"

namespace board {

using level::TileStatus;

KeyboardHandler::KeyboardHandler(std::shared_ptr<core::SignalBus> signalBus,
                                 std::shared_ptr<IWordDictionary> dictionary)
    : signalBus_(std::move(signalBus)), dictionary_(std::move(dictionary)) {}

KeyboardHandler::~KeyboardHandler() {
    Dispose();
}

void KeyboardHandler::Initialize() {
    // The flag keeps a repeated call from subscribing the handlers twice; Dispose clears it, so
    // the keyboard can be initialized again.
    if (subscribed_) return;
    subscribed_ = true;
    signalBus_->Subscribe<CurrentRowTextChanged>(this, &KeyboardHandler::OnRowTextChanged);
    signalBus_->Subscribe<AnswerUpdateSignal>(this, &KeyboardHandler::OnAnswerUpdate);
}

void KeyboardHandler::Dispose() {
    if (!subscribed_) return;
    subscribed_ = false;
    signalBus_->TryUnsubscribe<CurrentRowTextChanged>(this, &KeyboardHandler::OnRowTextChanged);
    signalBus_->TryUnsubscribe<AnswerUpdateSignal>(this, &KeyboardHandler::OnAnswerUpdate);
}

void KeyboardHandler::PressLetter(char16_t letter) {
    if (!interactable_) return;
    signalBus_->Fire(TextButtonClickSignal{letter});
}

void KeyboardHandler::PressDelete() {
    if (!interactable_) return;
    signalBus_->Fire(DeleteButtonClickSignal{});
}

void KeyboardHandler::PressEnter() {
    if (!interactable_) return;
    // Sent in every enter state; the receiver gets the state along with the tap.
    signalBus_->Fire(EnterButtonClickSignal{enterStatus_});
}

void KeyboardHandler::CloseKeyboard() {
    interactable_ = false;
}

void KeyboardHandler::UpdateTextTiles(const std::vector<level::TileDefinition>& characterDefinitions) {
    bool changed = false;
    for (const auto& tile : characterDefinitions) {
        auto& key = keys_[level::ToUpperInvariant(tile.character)];
        // For a word with a repeated letter, E Correct followed by E Wrong leaves the key Correct.
        if (key == TileStatus::Correct) continue;
        if (key == TileStatus::WrongPlace && tile.status != TileStatus::Correct) continue;
        if (key != tile.status) changed = true;
        key = tile.status;
    }
    if (!changed) return;
    bool available = false;
    for (const auto& [letter, status] : keys_)
        if (status == TileStatus::None || status == TileStatus::WrongPlace) available = true;
    signalBus_->TryFire(KeyboardStateChangedSignal{available});
}

TileStatus KeyboardHandler::KeyStatus(char16_t letter) const {
    auto it = keys_.find(level::ToUpperInvariant(letter));
    // An unseen letter reads as None and adds no entry.
    return it == keys_.end() ? TileStatus::None : it->second;
}

void KeyboardHandler::OnRowTextChanged(const CurrentRowTextChanged& signal) {
    // Four letters of five give Disabled; at full length, a missing dictionary accepts any word.
    if (static_cast<std::int32_t>(signal.CurrentInputText.size()) < signal.TargetWordLetterCount)
        enterStatus_ = EnterTileStatus::Disabled;
    else if (!dictionary_ || dictionary_->IsWord(level::ToUpperInvariant(signal.CurrentInputText)))
        enterStatus_ = EnterTileStatus::Available;
    else
        enterStatus_ = EnterTileStatus::NotExistsWord;
}

void KeyboardHandler::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    UpdateTextTiles(signal.TileDefinitions);
}

} // namespace board
