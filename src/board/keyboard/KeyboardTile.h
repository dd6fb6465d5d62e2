#pragma once
// A key of the on-screen keyboard. Its template wires the key's button to TileTapOnUI; the key's
// canvas group fades it and switches its touches.
#include <memory>
#include <vector>

#include "board/TileStatusDetails.h"
#include "board/keyboard/KeyboardSettings.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace board {

class KeyboardHandler;
struct KeyboardPalette;

class KeyboardTile : public engine::Component {
public:
    static constexpr float kActivateFadeSeconds = 0.2f;
    static constexpr float kInactiveAlpha = 0.5f;

    void Construct(std::shared_ptr<core::SignalBus> signalBus, KeyboardHandler* keyboardHandler);

    const Tile& CurrentValue() const { return currentValue; }
    // Sets the key's value and shows it.
    void SetDetails(const Tile& tile);
    // Fades to alpha 1 (active) or 0.5 and switches interaction and touches.
    void ActivateTile(bool isActive);

    virtual void OnDespawned() {}
    virtual void OnSpawned() {}
    // Keys are not pooled: the key goes with its object.
    virtual void Dispose();
    virtual void UpdateUI() = 0;
    virtual void TileTapOnUI() = 0;
    // The key's colours for the current theme.
    virtual void ApplyPalette(const KeyboardPalette& palette) = 0;

    // Set by the template.
    engine::ObjectRef<engine::Button> button;

protected:
    void OnDestroy() override;
    engine::CanvasGroup* canvasGroup();

    Tile currentValue;
    std::shared_ptr<core::SignalBus> signalBus_;
    KeyboardHandler* keyboardHandler_ = nullptr;

private:
    engine::ObjectRef<engine::CanvasGroup> canvasGroup_;
};

// A letter key: one look per letter state; a Correct key stays Correct and a WrongPlace key yields only
// to Correct.
class KeyboardTextTile : public KeyboardTile {
public:
    // Set by the template.
    std::vector<TileStatusDetails> tileStatusDetails;
    engine::ObjectRef<engine::Text> text;

    TileStatus CurrentStatus() const { return currentStatus; }
    // The key's letter as the keys deliver it: the value's first text unit in upper case.
    char16_t Letter() const;

    void UpdateUI() override;
    // Sends TextButtonClickSignal with the key's letter.
    void TileTapOnUI() override;
    void UpdateStatus(TileStatus status);
    void ApplyPalette(const KeyboardPalette& palette) override;

    // Whether a key in `current` takes `incoming`.
    static bool TakesStatus(TileStatus current, TileStatus incoming);

private:
    void ShowStatus(TileStatus status);

    TileStatus currentStatus = TileStatus::None;
    std::shared_ptr<const KeyboardPalette> palette_;
};

} // namespace board
