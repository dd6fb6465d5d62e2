/*
 * Drives a tab's motion as one number between 0 and 1, and keeps notification dots and the avatar
 * in step with the game's state. PlayForward and PlayBackward both go through MoveTo, whose tween
 * hands each value to WriteMotion for the animator and applyMotion. The derived tabs share one
 * pattern: injection stores the services they are given, then OnEnable sets a starting look and
 * subscribes for as long as the tab is enabled. Injection has to come before the enable, since a
 * tab enabled without its service skips the subscription.
 */
#include "screens/home/HomePanelButton.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "economy/avatars/IAvatarService.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenSignals.h"

namespace screens {

namespace {
constexpr const char* kMotionTime = "MotionTime";

// The showcase's free-gem state, once its signal carries one: Free 0 and Rewarded 1 wait, Claimed 2 does not.
template <typename Signal> bool FreeGemsWaiting(const Signal& signal) {
    // Tested at compile time, so the same call builds for a signal with or without the field.
    if constexpr (requires { signal.ClaimState; })
        return static_cast<int>(signal.ClaimState) != 2;
    else
        return false;
}
} // namespace

HomePanelButton::HomePanelButton() : _motionTimeKey(engine::Animator::StringToHash(kMotionTime)) {}

void HomePanelButton::MoveTo(float target, float seconds) {
    auto* id = &gameObject();
    // The game object is the tween's id, so a new move first ends the one still running. Otherwise
    // a quick change of tabs would leave two tweens writing opposite values to _motionTime.
    engine::Tween::Kill(id);
    // The lambdas hold an ObjectRef and not this, because the tween can outlive the tab. Once the
    // tab is gone the getter gives 0 and the setter does nothing.
    engine::ObjectRef<HomePanelButton> self(this);
    // The present motion time is the start, so a tab turned back at 0.4 runs from 0.4 to 0 without
    // a jump, still over the full 0.15 s.
    engine::Tween::To([self] { return self ? self->_motionTime : 0.0f; },
                      [self](float value) {
                          if (!self) return;
                          self->_motionTime = value;
                          self->WriteMotion();
                      },
                      target, seconds)
        .SetId(id);
}

void HomePanelButton::PlayForward() { MoveTo(1, kForwardSeconds); }

void HomePanelButton::PlayBackward() { MoveTo(0, kBackwardSeconds); }

void HomePanelButton::WriteMotion() {
    // The lookup is tried once even when it finds nothing, so a tab without an animator does not
    // search again on every tween step.
    if (!animatorLookedUp_) {
        animatorLookedUp_ = true;
        _animator = GetComponent<engine::Animator>();
    }
    if (auto* animator = _animator.Get(); animator && animator->runtimeAnimatorController())
        animator->SetFloat(_motionTimeKey, _motionTime);
    if (applyMotion) applyMotion(_motionTime);
}

void HomePanelButton::SetNotificationStatus(bool isActive) {
    if (auto* icon = notificationIcon.Get()) icon->SetActive(isActive);
}

void HomePanelDailyButton::InjectFrom(core::DiContainer& container) {
    HomePanelButton::InjectFrom(container);
    container.Inject(*this);
}

void HomePanelDailyButton::Construct(core::Optional<core::SignalBus> signalBus) {
    foundation::TakeIfGiven(signalBus_, signalBus);
}

void HomePanelDailyButton::OnEnable() {
    HomePanelButton::OnEnable();
    SetNotificationStatus(false);
    // Without a bus, or on one where the signal is not declared, the dot simply stays hidden.
    if (!signalBus_ || !signalBus_->IsDeclared<DailyLevelStatusChangedSignal>()) return;
    KeepWhileEnabled(signalBus_->Subscribe<DailyLevelStatusChangedSignal>(
        [this](const DailyLevelStatusChangedSignal& signal) { SetNotificationStatus(signal.IsDailyAvailable); }));
}

void HomePanelStoreButton::InjectFrom(core::DiContainer& container) {
    HomePanelButton::InjectFrom(container);
    container.Inject(*this);
}

void HomePanelStoreButton::Construct(core::Optional<core::SignalBus> signalBus,
                                     core::Optional<foundation::StandardSetupConfigs> configs) {
    foundation::TakeIfGiven(signalBus_, signalBus);
    foundation::TakeIfGiven(configs_, configs);
}

void HomePanelStoreButton::OnEnable() {
    HomePanelButton::OnEnable();
    // Without configuration the first icon is chosen. An index outside the list, such as 3 with
    // three icons, turns them all off.
    const int chosen = configs_ && configs_->Data() ? configs_->Data()->StoreButtonNotificationIndex() : 0;
    for (int i = 0; i < static_cast<int>(notificationIconsList.size()); ++i)
        if (auto* icon = notificationIconsList[i].Get()) icon->SetActive(i == chosen);
    // Comes after the loop, so a notificationIcon that is also in the list ends up hidden until a
    // signal arrives.
    SetNotificationStatus(false);
    using Signal = economy::StoreFreeGemStatusChangedSignal;
    if (!signalBus_ || !signalBus_->IsDeclared<Signal>()) return;
    KeepWhileEnabled(signalBus_->Subscribe<Signal>(
        [this](const Signal& signal) { SetNotificationStatus(FreeGemsWaiting(signal)); }));
}

void HomePanelAccountButton::InjectFrom(core::DiContainer& container) {
    HomePanelButton::InjectFrom(container);
    container.Inject(*this);
}

void HomePanelAccountButton::Construct(core::Optional<economy::IAvatarService> avatarService) {
    foundation::TakeIfGiven(avatarService_, avatarService);
}

void HomePanelAccountButton::ShowCurrentAvatar() {
    auto* image = playerAvatar.Get();
    if (!image || !avatarService_) return;
    image->setSprite(economy::CurrencyIconSprites::Paint(avatarService_->GetCurrentAvatar().icon));
}

void HomePanelAccountButton::OnEnable() {
    HomePanelButton::OnEnable();
    ShowCurrentAvatar();
    if (!avatarService_) return;
    // The event's string is ignored: the handler asks the service again, so a change and an enable
    // take the same path.
    KeepWhileEnabled(avatarService_->onAvatarChanged().Add([this](const std::string&) { ShowCurrentAvatar(); }));
}

} // namespace screens
