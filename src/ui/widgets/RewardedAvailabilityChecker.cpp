/*
 * Shows one set of objects while a rewarded video is available and another set while it is not.
 * Enabling reads the current state once and then subscribes to changes. The variant with a
 * condition can hold back the switching of objects while still recording the state and notifying
 * its callbacks.
 */
#include "ui/widgets/RewardedAvailabilityChecker.h"

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"

namespace ui {

void RewardedAvailabilityChecker::Construct(core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    foundation::TakeIfGiven(gateway_, gateway);
}

void RewardedAvailabilityChecker::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void RewardedAvailabilityChecker::OnEnable() {
    // An injected gateway takes precedence; the global wrapper is the fallback. With no ad service
    // from either, the objects stay as they are.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto ads = gateway ? gateway->Services().Ad() : nullptr;
    if (!ads) return;
    // The event only brings later changes, so the present state is applied by hand first.
    OnRewardedAvailabilityChanged(ads->HasRewardedVideo(""));
    ads_ = ads;
    engine::ObjectRef<RewardedAvailabilityChecker> self(this);
    KeepWhileEnabled(ads->OnRewardedAvailabilityChanged().Add([self](bool available) {
        if (auto* checker = self.Get()) checker->OnRewardedAvailabilityChanged(available);
    }));
}

void RewardedAvailabilityChecker::OnDisable() {
    ads_.reset();
}

void RewardedAvailabilityChecker::Apply(bool available) {
    for (auto& ref : onRewardedObjects)
        if (auto* object = ref.Get()) object->SetActive(available);
    for (auto& ref : offRewardedObjects)
        if (auto* object = ref.Get()) object->SetActive(!available);
}

void RewardedAvailabilityChecker::OnRewardedAvailabilityChanged(bool available) {
    hasRewarded = available;
    Apply(available);
}

void RewardedAvailabilityCheckerWithCondition::OnRewardedAvailabilityChanged(bool available) {
    // Recorded even while canEffect is false, so that SetCanEffect(true) can apply the latest
    // state. The callbacks below run regardless of canEffect.
    hasRewarded = available;
    if (canEffect) Apply(available);
    if (available) {
        if (onRevardOn) onRevardOn();
    } else if (onRevardOff) {
        onRevardOff();
    }
}

void RewardedAvailabilityCheckerWithCondition::SetCanEffect(bool value) {
    canEffect = value;
    // Turning the effect off leaves the objects in their last state.
    if (value) Apply(hasRewarded);
}

} // namespace ui
