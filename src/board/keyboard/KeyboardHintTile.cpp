/*
 * Taps and purse events meet here: a change of the hint count redraws the badges, and a tap runs
 * UseHint, which pays with a hint, pays with gems or hands over to OpenStore. OpenStore leaves a
 * subscription behind, and a successful attempt reported through it leads back to UseHint a few
 * frames later. DisableHint ends both paths, because UseHint returns at once when switchedOff_ is
 * set and nothing here clears it.
 */
#include "board/keyboard/KeyboardHintTile.h"

#include <string>

#include "board/BoardSignals.h"
#include "board/keyboard/KeyboardTheme.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

namespace board {

namespace {

// The wait holds an ObjectRef and tests it afterwards, since the key may be gone when the five
// frames are over.
core::Task<void> RetryLater(engine::ObjectRef<KeyboardHintTile> tile) {
    co_await core::Tasks::DelayFrame(KeyboardHintTile::kRetryFrames);
    if (tile) tile->UseHint(nullptr);
}

} // namespace

void KeyboardHintTile::Construct(std::shared_ptr<IHintPurse> purse) {
    purse_ = std::move(purse);
    RefreshDisplay();
}

void KeyboardHintTile::ApplyPalette(const KeyboardPalette& palette) {
    if (auto* image = background.Get()) image->setColor(palette.Key(TileStatus::None));
    for (auto* text : {label.Get(), hintAmountText.Get(), oneHintPriceText.Get()})
        if (text) text->setColor(palette.keyText);
}

void KeyboardHintTile::OnEnable() {
    if (signalBus_)
        KeepWhileEnabled(signalBus_->Subscribe<TWDCompletedSignal>([this](const TWDCompletedSignal&) { DisableHint(); }));
    if (purse_) KeepWhileEnabled(purse_->HintCountChanged().Add([this] { RefreshDisplay(); }));
    RefreshDisplay();
}

void KeyboardHintTile::OnDisable() {}

// Exactly one badge shows while there is a purse: a count of 3 shows the hint panel with "3", a
// count of 0 the gem panel with the price.
void KeyboardHintTile::RefreshDisplay() {
    const bool hasPurse = static_cast<bool>(purse_);
    if (!hasPurse) {
        if (auto* p = hintPanel.Get()) p->SetActive(false);
        if (auto* p = gemPanel.Get()) p->SetActive(false);
        return;
    }
    const auto count = purse_->HintCount();
    if (auto* p = hintPanel.Get()) p->SetActive(count > 0);
    if (auto* p = gemPanel.Get()) p->SetActive(count <= 0);
    if (count > 0) {
        if (auto* t = hintAmountText.Get()) t->setText(std::to_string(count));
    } else if (auto* t = oneHintPriceText.Get()) {
        t->setText(std::to_string(purse_->OneHintPriceInGem()));
    }
}

void KeyboardHintTile::DisableHint() {
    switchedOff_ = true;
    if (auto* b = button.Get()) b->setInteractable(false);
    if (auto* image = disabledImage.Get()) engine::DOFade(*image, kInactiveAlpha, 0.2f);
}

void KeyboardHintTile::UseHint(std::function<void(bool)> callBack) {
    if (!purse_ || switchedOff_ || _isClicked) return;
    // Spending needs a letter to deliver: a complete row would take the hint for nothing.
    if (!purse_->CanDeliverHint()) return;
    _isClicked = true;
    const auto price = purse_->OneHintPriceInGem();
    // With no hints and a price of 50, 49 gems open the store and 50 gems pay.
    if (purse_->HintCount() <= 0 && purse_->GemCount() < price) {
        OpenStore(std::move(callBack));
        return;
    }
    if (purse_->HintCount() > 0) {
        // The click guard is lifted before the signals go out here; in the gem branch it still
        // holds during SpendGems.
        _isClicked = false;
        signalBus_->TryFire(HintButtonClickSignal{});
        signalBus_->TryFire(OnHintUsedSignal{});
        purse_->SpendHint(kPlacement);
    } else {
        purse_->SpendGems(price, kPlacement);
        _isClicked = false;
        signalBus_->TryFire(HintButtonClickSignal{overwrittenIndex});
        signalBus_->TryFire(OnHintUsedSignal{});
    }
    if (callBack) callBack(true);
}

void KeyboardHintTile::OpenStore(std::function<void(bool)> callBack) {
    _isClicked = false;
    // One waiting subscription is enough however many taps end here, and it is set up even when
    // the store is already open. In that case the callback is not called.
    if (!retry_ && signalBus_ && signalBus_->IsDeclared<BoosterUseAttemptSignal>())
        retry_ = signalBus_->Subscribe<BoosterUseAttemptSignal>(this, &KeyboardHintTile::OnUseAttempt);
    if (purse_->IsStoreVisible()) return;
    // Purse and callback are parameters, not captures: a coroutine copies its parameters into its
    // frame, while the temporary lambda is gone after this statement.
    [](std::shared_ptr<IHintPurse> purse, std::function<void(bool)> done) -> core::Task<void> {
        const bool bought = co_await purse->ShowStore(BoosterType::Hint);
        if (done) done(bought);
    }(purse_, std::move(callBack))
        .Forget();
}

void KeyboardHintTile::OnUseAttempt(const BoosterUseAttemptSignal& signal) {
    // One attempt uses up the wait, successful or not. Resetting first lets the retry subscribe
    // anew if it ends in OpenStore again.
    retry_.Reset();
    if (signal.IsSuccessful) RetryLater(engine::ObjectRef<KeyboardHintTile>(this)).Forget();
}

} // namespace board
