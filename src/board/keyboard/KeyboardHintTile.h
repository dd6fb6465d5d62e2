#pragma once
// The hint key's place on the keyboard. Spending a hint or gems for it belongs to the hint delivery;
// until that is bound a tap does nothing.
#include <functional>

#include "board/keyboard/KeyboardTile.h"

namespace board {

class KeyboardHintTile : public KeyboardTile {
public:
    engine::ObjectRef<engine::Image> background;
    engine::ObjectRef<engine::Text> label;

    void UpdateUI() override {}
    void TileTapOnUI() override { UseHint(nullptr); }
    void ApplyPalette(const KeyboardPalette& palette) override;
    virtual void UseHint(std::function<void(bool)> callBack) { (void)callBack; }
};

} // namespace board
