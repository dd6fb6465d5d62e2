/*
 * Supplies what sets each booster button apart from the shared base: when it can act, how it pays
 * and which data goes with its activation. The OnEnable overrides subscribe to board signals
 * through KeepWhileEnabled, and the handlers record the state that CanAct reads and switch the
 * button on or off. The hint has its own payment path, since one of its two signal helpers also
 * takes a hint from the wallet.
 */
#include "boosters/Boosters.h"

#include "board/TargetWordDemonstrator.h"
#include "boosters/BoosterWallet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/DailyLevel.h"
#include "level/LevelService.h"

namespace boosters {

board::BoosterButtonRect ScreenRect(engine::Component& button) {
    board::BoosterButtonRect rect;
    const auto position = button.transform().position();
    rect.x = position.x;
    rect.y = position.y;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&button.transform())) {
        rect.width = rt->rect().width;
        rect.height = rt->rect().height;
    }
    return rect;
}

// Hint.

void HintBooster::OnEnable() {
    BoosterButtonBase::OnEnable();
    if (!signalBus_) return;
    KeepWhileEnabled(signalBus_->Subscribe<board::TWDCompletedSignal>([this](const board::TWDCompletedSignal&) {
        // The flag is not cleared again, so CanAct stays false for this button even after it is
        // disabled and enabled.
        rowComplete_ = true;
        DisableHint();
    }));
}

bool HintBooster::CanAct() const {
    return !rowComplete_ && (!wallet_ || wallet_->CanDeliverHint());
}

// Takes the hint itself, so a caller must not pay as well; FireClickSignalWithGem leaves payment
// to its caller.
void HintBooster::FireClickSignal() {
    signalBus_->TryFire(board::HintButtonClickSignal{});
    signalBus_->TryFire(board::OnHintUsedSignal{});
    wallet_->Add(board::BoosterType::Hint, -1, kPlacement);
}

void HintBooster::FireClickSignalWithGem() {
    signalBus_->TryFire(board::HintButtonClickSignal{_overWrittenIndex});
    signalBus_->TryFire(board::OnHintUsedSignal{});
}

void HintBooster::GiveHintWithCount(std::function<void(bool)> callBack) {
    isClicked_ = false;
    FireClickSignal();
    if (callBack) callBack(true);
}

void HintBooster::GiveHintWithGem(std::function<void(bool)> callBack) {
    isClicked_ = false;
    FireClickSignalWithGem();
    if (callBack) callBack(true);
}

void HintBooster::PayAndAct(bool withCount, std::function<void(bool)> callBack) {
    // Pay is left to the gem branch, because FireClickSignal already deducts the hint here.
    if (withCount) {
        isClicked_ = false;
        FireClickSignal();
    } else {
        Pay(false);
        isClicked_ = false;
        FireClickSignalWithGem();
    }
    if (callBack) callBack(true);
    signalBus_->TryFire(board::BoosterActivatedSignal{board::BoosterType::Hint, nullptr});
}

// Arrow and hammer.

template <class TData>
void KeyHittingBooster<TData>::OnEnable() {
    BoosterButtonBase::OnEnable();
    if (!this->signalBus_) return;
    this->KeepWhileEnabled(this->signalBus_->template Subscribe<board::KeyboardStateChangedSignal>(
        [this](const board::KeyboardStateChangedSignal& signal) {
            // Stored first, because CanAct on the next line reads it.
            keyboardAvailable_ = signal.IsAvailable;
            this->SetEnabled(this->IsUnlocked() && CanAct());
        }));
}
// The template's OnEnable is defined in this source file, so both instantiations are made here for
// the linker to find.
template class KeyHittingBooster<board::ArrowBoosterData>;
template class KeyHittingBooster<board::HammerBoosterData>;

std::shared_ptr<const board::BoosterSpecific> ArrowBooster::Payload() const {
    auto payload = std::make_shared<board::ArrowSpecific>();
    // The const_cast is there because ScreenRect takes a non-const reference; it just reads the
    // transform.
    payload->arrowButtonRect = ScreenRect(const_cast<ArrowBooster&>(*this));
    return payload;
}

std::shared_ptr<const board::BoosterSpecific> HammerBooster::Payload() const {
    auto payload = std::make_shared<board::HammerSpecific>();
    payload->hammerButtonRect = ScreenRect(const_cast<HammerBooster&>(*this));
    return payload;
}

// Target.

void TargetBooster::OnEnable() {
    BoosterButtonBase::OnEnable();
    if (!signalBus_) return;
    KeepWhileEnabled(signalBus_->Subscribe<board::TWDCompletedSignal>([this](const board::TWDCompletedSignal&) {
        rowComplete_ = true;
        SetEnabled(false);
    }));
}

bool TargetBooster::CanAct() const {
    return !rowComplete_ && (!wallet_ || wallet_->CanDeliverHint());
}

// Skip.

bool SkipBooster::CanAct() const {
    // Without a level service, or on another kind of level, the button may act.
    return !(levelService_ && std::dynamic_pointer_cast<level::DailyLevel>(levelService_->CurrentLevel));
}

} // namespace boosters
