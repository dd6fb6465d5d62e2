/*
 * Drives the enter key's look, label and pop from the typed row, and sends taps on the enter and
 * delete keys to the bus. Each CurrentRowTextChanged goes through StatusFor to UpdateStatus, which
 * switches the images, sets the label and stores the state; a tap sends that stored state without
 * checking the row again. ApplyPalette keeps a copy of the colours, because the label's colour
 * depends on the state and is chosen anew whenever a state is shown. Construct supplies the bus
 * and the scale that pops return to.
 */
#include "board/keyboard/KeyboardEnterTile.h"

#include "board/BoardSignals.h"
#include "board/IWordDictionary.h"
#include "board/keyboard/KeyboardTheme.h"
#include "core/text/Utf16.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/localization/LocalizationService.h"

namespace board {

void KeyboardEnterTile::Construct(std::shared_ptr<core::SignalBus> signalBus,
                                  std::shared_ptr<IWordDictionary> wordService,
                                  std::shared_ptr<foundation::LocalizationService> localizationService) {
    rowTextChanged_.Reset(); // a later Construct follows its own bus
    signalBus_ = std::move(signalBus);
    wordService_ = std::move(wordService);
    localizationService_ = std::move(localizationService);
    // Made from its template at rest; taps may come before the key's first frame.
    restingScale_ = transform().localScale();
    if (signalBus_ && signalBus_->IsDeclared<CurrentRowTextChanged>())
        rowTextChanged_ =
            signalBus_->Subscribe<CurrentRowTextChanged>(this, &KeyboardEnterTile::InputChanged);
}

void KeyboardEnterTile::OnDestroy() {
    rowTextChanged_.Reset();
    KeyboardTile::OnDestroy();
}

void KeyboardEnterTile::UpdateUI() {
    UpdateStatus(EnterTileStatus::Disabled);
}

void KeyboardEnterTile::TileTapOnUI() {
    if (signalBus_) signalBus_->Fire(EnterButtonClickSignal{currentStatus});
}

EnterTileStatus KeyboardEnterTile::StatusFor(const std::u16string& text, std::int32_t letterCount,
                                             const IWordDictionary* dictionary) {
    // For a word of 5 letters, 4 typed letters give Disabled before the dictionary is asked; a
    // full row is looked up in upper case.
    if (static_cast<std::int64_t>(text.size()) < letterCount) return EnterTileStatus::Disabled;
    if (!dictionary || dictionary->IsWord(core::ToUpperInvariant(text))) return EnterTileStatus::Available;
    return EnterTileStatus::NotExistsWord;
}

void KeyboardEnterTile::InputChanged(const CurrentRowTextChanged& signal) {
    UpdateStatus(StatusFor(signal.CurrentInputText, signal.TargetWordLetterCount, wordService_.get()));
}

void KeyboardEnterTile::UpdateStatus(EnterTileStatus status) {
    // A state is taken only through its entry: when no entry matches, the images are hidden but
    // currentStatus and the label stay as they were.
    for (const auto& detail : tileStatusDetails) {
        auto* image = detail.image.Get();
        if (detail.status != status) {
            if (image) image->SetActive(false);
            continue;
        }
        if (image) image->SetActive(true);
        if (auto* text = label.Get()) {
            text->setText(LabelText(detail.text));
            if (palette_)
                text->setColor(status == EnterTileStatus::Disabled ? palette_->keyText
                                                                   : palette_->keyTextOnColor);
        }
        // The first matching entry stores the state, so a second entry for the same state would
        // not pop again.
        if (status != currentStatus) {
            currentStatus = status;
            DoChangeStatusTween();
        }
    }
}

void KeyboardEnterTile::SetStatus(EnterTileStatus status) {
    if (status == currentStatus) return;
    currentStatus = status;
    DoChangeStatusTween();
}

void KeyboardEnterTile::DoChangeStatusTween() {
    ++popCount_;
    auto* t = &transform();
    // A running pop on this transform is ended before the scale is read. Two quick changes would
    // otherwise compound: from a rest of 1, 1.2 and then 1.44 instead of 1.2 both times.
    engine::Tween::Kill(engine::TweenId(t), true);
    t->setLocalScale(t->localScale() * kPopScale);
    const auto rest = restingScale_;
    engine::DOScale(*t, rest, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetId(engine::TweenId(t))
        .OnComplete([t, rest] { t->setLocalScale(rest); });
}

std::string KeyboardEnterTile::LabelText(const std::string& key) const {
    // An entry without a key gets a blank label and no table lookup.
    if (key.empty()) return {};
    return localizationService_ ? localizationService_->GetLocalizedString(key, LabelTable) : key;
}

void KeyboardEnterTile::ApplyPalette(const KeyboardPalette& palette) {
    palette_ = std::make_shared<const KeyboardPalette>(palette);
    // Hidden images are coloured too, so a later change of state only has to switch them on.
    for (const auto& d : tileStatusDetails)
        if (auto* image = d.image.Get())
            if (auto* graphic = image->GetComponent<engine::Image>())
                graphic->setColor(palette.Enter(d.status));
    if (auto* text = label.Get())
        text->setColor(currentStatus == EnterTileStatus::Disabled ? palette.keyText : palette.keyTextOnColor);
}

void KeyboardDeleteTile::TileTapOnUI() {
    if (signalBus_) signalBus_->Fire(DeleteButtonClickSignal{});
}

void KeyboardDeleteTile::ApplyPalette(const KeyboardPalette& palette) {
    if (auto* image = background.Get()) image->setColor(palette.Key(TileStatus::None));
    if (auto* text = label.Get()) text->setColor(palette.keyText);
}

} // namespace board
