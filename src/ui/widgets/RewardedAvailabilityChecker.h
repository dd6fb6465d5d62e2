#pragma once
// Shows some objects while a rewarded video can be watched and others while none can. It follows the
// ad service only while enabled: it asks once when enabled, then hears every change.
#include <functional>
#include <memory>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace framework::ads {
class IAdProvider;
}

namespace ui {

class RewardedAvailabilityChecker : public engine::Component, public core::IInjectable {
public:
    bool hasRewarded = false;
    std::vector<engine::ObjectRef<engine::GameObject>> onRewardedObjects;
    std::vector<engine::ObjectRef<engine::GameObject>> offRewardedObjects;

    // The ad service comes through the gateway (the published one when none is injected).
    void Construct(core::Optional<framework::IKorvelFrameworkGateway> gateway);
    void InjectFrom(core::DiContainer& container) override;

    virtual void OnRewardedAvailabilityChanged(bool available);
    void AddOn(engine::GameObject& object) { onRewardedObjects.emplace_back(&object); }
    void AddOff(engine::GameObject& object) { offRewardedObjects.emplace_back(&object); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shows the objects of one list and hides those of the other.
    void Apply(bool available);

private:
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<framework::ads::IAdProvider> ads_; // held while subscribed
};

// As the base, but touches its objects only while CanEffect is set; its two callbacks hear every
// change regardless. Setting CanEffect applies the last availability at once.
class RewardedAvailabilityCheckerWithCondition : public RewardedAvailabilityChecker {
public:
    using OnRevardedChange = std::function<void()>;
    OnRevardedChange onRevardOn;
    OnRevardedChange onRevardOff;

    bool CanEffect() const { return canEffect; }
    void SetCanEffect(bool value);
    void OnRewardedAvailabilityChanged(bool available) override;

private:
    bool canEffect = false;
};

} // namespace ui
