/*
 * Gives on-screen keys their shared fade and clean-up, and the letter key its tap, status and
 * colours. SetDetails stores a value and lets the concrete key redraw itself. A tap leaves as a
 * signal on the bus, while a status comes in through UpdateStatus, passes the filter of
 * TakesStatus, is shown and is then reported to the keyboard handler.
 */
#include "board/keyboard/KeyboardTile.h"

#include "board/BoardSignals.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardTheme.h"
#include "core/text/Utf16.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace board {

void KeyboardTile::Construct(std::shared_ptr<core::SignalBus> signalBus, KeyboardHandler* keyboardHandler) {
    signalBus_ = std::move(signalBus);
    keyboardHandler_ = keyboardHandler;
}

void KeyboardTile::SetDetails(const Tile& tile) {
    currentValue = tile;
    UpdateUI();
}

engine::CanvasGroup* KeyboardTile::canvasGroup() {
    if (!canvasGroup_) {
        auto* group = GetComponent<engine::CanvasGroup>();
        if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
        canvasGroup_ = group;
    }
    return canvasGroup_.Get();
}

void KeyboardTile::ActivateTile(bool isActive) {
    auto* group = canvasGroup();
    if (!group) return;
    // The fade carries the group as its id, so a second call stops the one still running;
    // otherwise two fades would pull the alpha in different directions. Touches switch at once,
    // without waiting for the fade.
    engine::Tween::Kill(engine::TweenId(group));
    engine::DOFade(*group, isActive ? 1.0f : kInactiveAlpha, kActivateFadeSeconds)
        .SetId(engine::TweenId(group));
    group->setInteractable(isActive);
    group->setBlocksRaycasts(isActive);
}

void KeyboardTile::Dispose() {
    engine::Object::Destroy(gameObject());
}

void KeyboardTile::OnDestroy() {
    // Reads the cached reference, because canvasGroup() could add a component to an object that is
    // being destroyed.
    if (auto* group = canvasGroup_.Get()) engine::Tween::Kill(engine::TweenId(group));
    engine::Tween::Kill(engine::TweenId(&transform()));
}

char16_t KeyboardTextTile::Letter() const {
    const auto value = core::FromUtf8(currentValue.value);
    // An empty value gives 0, which TileTapOnUI takes as nothing to send.
    return value.empty() ? char16_t(0) : core::ToUpperInvariant(value.front());
}

void KeyboardTextTile::UpdateUI() {
    // Named after its letter, so a scenario can tap it by path.
    if (!currentValue.value.empty()) gameObject().setName(currentValue.value);
    if (auto* label = text.Get()) label->setText(currentValue.value);
    // The look of None is shown whatever the key held before.
    currentStatus = TileStatus::None;
    // Set directly, since UpdateStatus would refuse to take a Correct key back to None. The
    // handler is not told of this reset.
    ShowStatus(TileStatus::None);
}

void KeyboardTextTile::TileTapOnUI() {
    const char16_t letter = Letter();
    if (letter == 0 || !signalBus_) return;
    signalBus_->Fire(TextButtonClickSignal{letter});
}

// A Wrong key can still move to WrongPlace or Correct. A repeated status is refused, so
// UpdateStatus neither redraws nor notifies the handler when nothing changes.
bool KeyboardTextTile::TakesStatus(TileStatus current, TileStatus incoming) {
    if (incoming == current) return false;
    if (current == TileStatus::Correct) return false;
    if (current == TileStatus::WrongPlace && incoming != TileStatus::Correct) return false;
    return true;
}

void KeyboardTextTile::UpdateStatus(TileStatus status) {
    if (!TakesStatus(currentStatus, status)) return;
    currentStatus = status;
    ShowStatus(status);
    if (keyboardHandler_) keyboardHandler_->KeyboardStateChanged();
}

void KeyboardTextTile::ShowStatus(TileStatus status) {
    ShowStatusImage(tileStatusDetails, status);
    if (palette_)
        if (auto* label = text.Get()) label->setColor(palette_->KeyLabel(status));
}

void KeyboardTextTile::ApplyPalette(const KeyboardPalette& palette) {
    // Keeps its own copy so that ShowStatus can recolour the label on later status changes; before
    // the first palette it leaves the label's colour alone.
    palette_ = std::make_shared<const KeyboardPalette>(palette);
    for (const auto& d : tileStatusDetails)
        if (auto* image = d.image.Get())
            if (auto* graphic = image->GetComponent<engine::Image>())
                graphic->setColor(palette.Key(d.status));
    if (auto* label = text.Get()) label->setColor(palette.KeyLabel(currentStatus));
}

} // namespace board
