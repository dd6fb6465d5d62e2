/*
 * Runs one offer from its appearance to a single outcome. PreAppear chooses between the gem and
 * the rewarded button and locks the lose button; PostAppear starts the countdown and fades the
 * lose button in. From then on the countdown's end, LoseButtonClicked and ClaimButtonClicked
 * compete, and isClicked lets only the first through until an unfinished video clears it. The
 * tweens share TweenID, so one Kill stops the pulses, the fade and the countdown together. The
 * result goes through a shared SecondChanceOutcome, which a continuation hands to ClosePopupAsync
 * so that the report needs nothing from the popup itself.
 */
#include "screens/levelend/SecondChancePopup.h"

#include <algorithm>
#include <cmath>

#include "ads/IAdProvider.h"
#include "board/BoardSignals.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"

namespace screens {

// The flag is set before the signal goes out, so a subscriber that calls back into Report gets
// false. With the bus gone nothing is fired, yet the outcome still counts as reported.
bool SecondChanceOutcome::Report(bool canContinue) {
    if (reported_) return false;
    reported_ = true;
    core::Log::InfoF("SecondChancePopup: {}", canContinue ? "continue" : "lose");
    if (auto bus = bus_.lock()) bus->TryFire(board::SecondChanceButtonClickSignal{canContinue});
    return true;
}

void SecondChancePopup::Construct(core::Optional<core::SignalBus> signalBus,
                                  core::Optional<foundation::StandardSetupConfigs> configs,
                                  core::Optional<framework::ads::IAdProvider> adProvider) {
    foundation::TakeIfGiven(_signalBus, signalBus);
    foundation::TakeIfGiven(configs_, configs);
    foundation::TakeIfGiven(adProvider_, adProvider);
    outcome_ = std::make_shared<SecondChanceOutcome>(_signalBus);
}

void SecondChancePopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
    gemCurrency = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
}

void SecondChancePopup::OnDestroy() {
    engine::Tween::Kill(TweenID);
    _signalBus.reset();
    configs_.reset();
    adProvider_.reset();
    gemCurrency.reset();
    BasePopup::OnDestroy();
}

int SecondChancePopup::Price() const {
    return configs_ && configs_->Data() ? configs_->Data()->SecondChanceGemAmount() : 40;
}

void SecondChancePopup::PreAppear() {
    BasePopup::PreAppear();
    // Covers an appearance without a prior Construct: the later steps use outcome_ without a null
    // check.
    if (!outcome_) outcome_ = std::make_shared<SecondChanceOutcome>(_signalBus);
    // Loops of -1 have no end, so the pulses last until a Kill with TweenID.
    for (auto* button : {rewardedButton.Get(), currencyButton.Get()})
        if (button)
            engine::DOScale(button->transform(), 0.95f, 0.4f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(TweenID);
    CheckCanPurchase();
    if (auto* button = loseitButton.Get()) button->setIsInteractable(false);
    if (auto* group = loseitButtonCg.Get()) group->setAlpha(0);
}

void SecondChancePopup::CheckCanPurchase() {
    const bool rewardedOnly =
        configs_ && configs_->Data() && configs_->Data()->EconomyType() == foundation::EconomyType::RewardedBased;
    if (rewardedOnly) {
        if (auto* button = rewardedButton.Get()) button->gameObject().SetActive(true);
        if (auto* button = currencyButton.Get()) button->gameObject().SetActive(false);
        if (auto* panel = currencyPanel.Get()) panel->SetActive(false);
        return;
    }
    DecideButton(false);
    // At a price of 40, a balance of 39 switches the offer to the video and 40 keeps the gem
    // button; a missing currency counts as 0 gems.
    const double gems = gemCurrency ? gemCurrency->Currency() : 0;
    if (gems < Price()) DecideButton(true);
}

void SecondChancePopup::DecideButton(bool isRewarded) {
    if (auto* button = currencyButton.Get()) button->gameObject().SetActive(!isRewarded);
    if (auto* button = rewardedButton.Get()) button->gameObject().SetActive(isRewarded);
    if (isRewarded) return;
    if (auto* content = currencyContent.Get()) content->Appear();
    if (auto* text = currencyTMP.Get()) text->setText(std::to_string(Price()));
}

void SecondChancePopup::PostAppear() {
    BasePopup::PostAppear();
    StartCountdown();
    // A delay of 1.0 and a fade of 0.65 make the lose button accept taps about 1.65 seconds after
    // the popup has appeared. The callback holds an ObjectRef, not a bare pointer, so it can tell
    // when the popup is gone.
    if (auto* group = loseitButtonCg.Get()) {
        engine::ObjectRef<SecondChancePopup> self(this);
        engine::DOFade(*group, 1.0f, 0.65f)
            .SetDelay(1.0f)
            .SetId(TweenID)
            .OnComplete([self] {
                if (self)
                    if (auto* button = self->loseitButton.Get()) button->setIsInteractable(true);
            });
    }
}

void SecondChancePopup::StartCountdown() {
    engine::ObjectRef<SecondChancePopup> self(this);
    auto* bar = timeBar.Get();
    if (bar) bar->setFillAmount(1);
    // Runs before the tween is built, so the duration read below is already one frame shorter: 5
    // with a frame of 0.02 gives 4.98, the same remainder the ticks then count down.
    SetTimeTMP();
    countdown_ = engine::Tween::Float(1, 0, disappearTime,
                                      [self](float fill) {
                                          if (!self) return;
                                          if (auto* image = self->timeBar.Get()) image->setFillAmount(fill);
                                          self->SetTimeTMP();
                                      })
                     .SetEase(engine::Ease::Linear)
                     .SetId(TweenID)
                     .OnComplete([self] {
                         // A choice already made owns the outcome, so a countdown that ends after
                         // it does nothing.
                         if (!self || self->isClicked) return;
                         self->isClicked = true;
                         self->outcome_->Report(false);
                         self->Disappear();
                         engine::Tween::Kill(TweenID);
                     });
}

void SecondChancePopup::SetTimeTMP() {
    disappearTime = std::max(0.0f, disappearTime - static_cast<float>(engine::Time::deltaTime()));
    if (disappearTime > 0)
        if (auto* text = timeTmp.Get()) text->setText(std::to_string(static_cast<int>(std::floor(disappearTime))));
}

bool SecondChancePopup::IsCountdownRunning() const { return countdown_.IsPlaying(); }

void SecondChancePopup::PauseCountdown() { countdown_.Pause(); }

void SecondChancePopup::ResumeCountdown() { countdown_.Play(); }

void SecondChancePopup::LoseButtonClicked() {
    if (isClicked) return;
    isClicked = true;
    engine::Tween::Kill(TweenID);
    outcome_->Report(false);
    Disappear();
}

void SecondChancePopup::ClaimButtonClicked(bool isRewarded) {
    if (isClicked) return;
    isClicked = true;
    // Paused rather than killed, because an unfinished video has to resume it.
    PauseCountdown();
    if (isRewarded) {
        choiceTask_ = WatchRewardedAsync();
        return;
    }
    engine::Tween::Kill(TweenID);
    if (gemCurrency) gemCurrency->AddCurrency(-Price(), true, false, GemPlacement);
    ClosePopup(true);
}

core::Task<void> SecondChancePopup::WatchRewardedAsync() {
    // Taken before the wait: the popup can be destroyed while the video plays, so the token is
    // asked before any member is touched again.
    const auto alive = GetCancellationTokenOnDestroy();
    bool completed = false;
    if (adProvider_) {
        // The local share keeps the provider alive through the wait, as OnDestroy drops the
        // member.
        auto ads = adProvider_;
        completed = co_await ads->ShowRewarded(EventPrefix, core::Json());
    }
    if (alive.IsCancellationRequested()) co_return;
    if (completed) {
        ClosePopup(true);
        co_return;
    }
    // Not watched to its reward: the offer stands, the countdown goes on.
    isClicked = false;
    ResumeCountdown();
}

void SecondChancePopup::ClosePopup(bool canContinue) {
    engine::Tween::Kill(TweenID);
    if (!canContinue) {
        outcome_->Report(false);
        Disappear();
        return;
    }
    Disappear();
    // The guard stays set: the popup takes no tap until it has gone and reported.
    closeTask_ = ClosePopupAsync(engine::ObjectRef<SecondChancePopup>(this), outcome_);
}

core::Task<void> SecondChancePopup::ClosePopupAsync(engine::ObjectRef<SecondChancePopup> self,
                                                    std::shared_ptr<SecondChanceOutcome> outcome) {
    // A destroyed popup counts as gone, so the wait also ends for one that never reaches
    // IsInvisible.
    auto gone = [self] { return !self || self->UIState() == ui::UIState::IsInvisible; };
    co_await core::Tasks::WaitUntil(gone);
    outcome->Report(true);
}

void SecondChancePopup::PreDisappear() {
    BasePopup::PreDisappear();
    if (auto* content = currencyContent.Get(); content && content->gameObject().activeInHierarchy())
        content->Disappear();
}

void SecondChancePopup::PostDisappear() {
    // Stops what still runs when the disappearance did not begin with one of the choices above.
    engine::Tween::Kill(TweenID);
    BasePopup::PostDisappear();
}

} // namespace screens
