/*
 * Lets the player break the bought piggy bank by tapping and moves its balance to the gems.
 * PreAppear resets the cracks and listens for touches, OnTouch counts them up to kTouchesToBreak,
 * and Claim does the transfer. isClaimed keeps the transfer from happening twice, and listening_
 * tells OnDisable that the panel is being switched off without having gone through PreDisappear.
 * The tweens share the panel as their id, so OnDisable can end them together.
 */
#include "store/piggy/PiggyBankOpenPanel.h"

#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/EconomyPlacements.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "engine/input/Finger.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace store {

namespace {
economy::DistortedMovementSettings BreakFlight() {
    economy::DistortedMovementSettings s;
    s.speedFactor = 1.5f;
    s.minXA = -2.5f;
    s.maxXA = 2.5f;
    s.minYA = -2.5f;
    s.maxYA = 2.5f;
    s.separateSpeedXA = 550;
    s.separateSpeedYA = 550;
    // Equal bounds fix the delay at 0.25, with no random spread.
    s.minFlowDelay = 0.25f;
    s.maxFlowDelay = 0.25f;
    s.timeToGenerate = 0;
    return s;
}
} // namespace

void PiggyBankOpenPanel::PreAppear() {
    BasePanel::PreAppear();
    const engine::TweenId id(this);
    for (auto* pulse : {hand.Get(), title.Get()})
        if (pulse)
            engine::DOScale(*pulse, 0.9f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetId(id);
    if (auto* pig = piggyIcon.Get())
        engine::DOAnchorPosY(*pig, 60, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetId(id);
    // The count and the cracks start afresh on each appearance.
    clickCount = 0;
    for (auto* cracks : {firstStepCracks.Get(), secondStepCracks.Get()})
        if (cracks) cracks->SetActive(false);
    engine::ObjectRef<PiggyBankOpenPanel> self(this);
    // Listens to the touch input as a whole rather than to a button, so a touch anywhere counts.
    touches_ = engine::input::TouchInput::OnFingerDown().Add([self](const engine::input::Finger&) {
        if (self) self->OnTouch();
    });
    listening_ = true;
}

void PiggyBankOpenPanel::PreDisappear() {
    touches_.Reset();
    listening_ = false;
    BasePanel::PreDisappear();
}

void PiggyBankOpenPanel::OnDisable() {
    // The hand, title and pig loops never end by themselves.
    engine::Tween::Kill(engine::TweenId(this));
    touches_.Reset();
    // Bought is bought: the gems move even when the pig was not broken on screen.
    if (listening_ && !isClaimed) Claim(false);
    listening_ = false;
    BasePanel::OnDisable();
}

void PiggyBankOpenPanel::OnTouch() {
    if (isClaimed) return;
    ++clickCount;
    if (clickCount == 1) {
        if (auto* h = hand.Get()) h->gameObject().SetActive(false);
        if (auto* cracks = firstStepCracks.Get()) cracks->SetActive(true);
    } else if (clickCount == 2) {
        if (auto* cracks = secondStepCracks.Get()) cracks->SetActive(true);
    }
    // Touches short of the limit only shake the pig; the one that reaches it falls through to the
    // claim.
    if (clickCount < kTouchesToBreak) {
        if (auto* pig = piggyIcon.Get())
            engine::DOPunchRotation(*pig, {0, 0, 6}, 0.5f, 8, 0.2f).SetEase(engine::Ease::InOutQuint).SetId(engine::TweenId(this));
        return;
    }
    // Claiming comes first, so the gems are already moved if the panel is disabled during the
    // second before it closes.
    Claim(true);
    if (auto* pig = piggyIcon.Get()) engine::DOScale(*pig, 0.0f, 0.1f).SetId(engine::TweenId(this));
    engine::ObjectRef<PiggyBankOpenPanel> self(this);
    // Scaling the panel to the scale it already has changes nothing visible: the tween serves as a
    // 1 s timer before closing. Its id lets OnDisable cancel it.
    engine::DOScale(transform(), transform().localScale(), 1.0f).SetId(engine::TweenId(this)).OnComplete([self] {
        if (self) self->Disappear();
    });
}

void PiggyBankOpenPanel::Claim(bool withFlight) {
    isClaimed = true;
    touches_.Reset();
    // Read once, so that the same number is added to the gems and taken from the bank: 500 saved
    // gives +500 and -500, leaving the bank at 0.
    const double balance = piggyGemCurrency ? piggyGemCurrency->Currency() : 0.0;
    core::Log::InfoF("Piggy bank broken: {} gems", balance);
    if (gemCurrency) {
        auto* pig = piggyIcon.Get();
        // The flight needs a pig to start from and something to carry; otherwise the gems are
        // added without it.
        if (withFlight && pig && balance > 0)
            gemCurrency->AddCurrency(balance, pig->transform(), BreakFlight(), {}, 0, false,
                                     economy::placement::PiggyBank);
        else
            gemCurrency->AddCurrency(balance, false, false, economy::placement::PiggyBank);
    }
    if (piggyGemCurrency) piggyGemCurrency->AddCurrency(-balance, false, false, economy::placement::PiggyBank);
}

} // namespace store
