#pragma once
// The hint key: shows the player's hint count, or the gem price of one hint when there is none. A tap
// spends a hint (or the price in gems) and asks for a random letter of the target word; with neither
// it opens the store and tries again after a successful free-booster offer. It switches off for good
// once the target-word row is complete, and never spends while no letter is left to deliver.
#include <functional>
#include <memory>

#include "board/keyboard/HintPurse.h"
#include "board/keyboard/KeyboardTile.h"
#include "core/events/Subscription.h"

namespace board {

struct BoosterUseAttemptSignal;

class KeyboardHintTile : public KeyboardTile {
public:
    static constexpr const char* kPlacement = "keyboard_hint_tile";
    static constexpr int kRetryFrames = 5;

    // Set by the template.
    engine::ObjectRef<engine::Image> background;
    engine::ObjectRef<engine::Text> label; // the glyph
    engine::ObjectRef<engine::GameObject> hintPanel;
    engine::ObjectRef<engine::Text> hintAmountText;
    engine::ObjectRef<engine::GameObject> gemPanel;
    engine::ObjectRef<engine::Text> oneHintPriceText;
    engine::ObjectRef<engine::Image> disabledImage; // faded in once the key is switched off

    // Target position sent with a gem-paid hint; -1 asks for a random letter.
    std::int32_t overwrittenIndex = -1;

    using KeyboardTile::Construct;
    void Construct(std::shared_ptr<IHintPurse> purse);

    void UpdateUI() override {}
    void TileTapOnUI() override { UseHint(nullptr); }
    void ApplyPalette(const KeyboardPalette& palette) override;
    virtual void UseHint(std::function<void(bool)> callBack);
    void DisableHint();
    bool IsSwitchedOff() const { return switchedOff_; }
    bool HasPendingRetry() const { return static_cast<bool>(retry_); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshDisplay();
    void OpenStore(std::function<void(bool)> callBack);
    void OnUseAttempt(const BoosterUseAttemptSignal& signal);

    std::shared_ptr<IHintPurse> purse_;
    bool _isClicked = false;
    bool switchedOff_ = false;
    core::Subscription retry_;
    core::Subscription hintsChanged_;
};

} // namespace board
