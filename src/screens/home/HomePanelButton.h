#pragma once
// A tab of the home screen's bottom bar. When its page becomes the current one the tab plays its
// motion forward (0 to 1 in 0.25 s), otherwise backward (to 0 in 0.15 s); the motion time goes to the
// animator parameter "MotionTime" when the tab has an animator, and to `applyMotion`, which poses the
// tab's icon and caption. A tab may wear a notification dot.
#include <functional>
#include <vector>

#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace core {
class SignalBus;
}
namespace economy {
class IAvatarService;
}
namespace engine {
class Animator;
class GameObject;
class Image;
} // namespace engine
namespace foundation {
class StandardSetupConfigs;
}

namespace screens {

struct DailyLevelStatusChangedSignal;

class HomePanelButton : public ui::BaseButton {
public:
    static constexpr float kForwardSeconds = 0.25f;
    static constexpr float kBackwardSeconds = 0.15f;

    engine::ObjectRef<engine::GameObject> notificationIcon;
    std::function<void(float)> applyMotion;

    HomePanelButton();

    void PlayForward();
    void PlayBackward();
    void SetNotificationStatus(bool isActive);
    float MotionTime() const { return _motionTime; }

private:
    void MoveTo(float target, float seconds);
    void WriteMotion();

    int _motionTimeKey;
    engine::ObjectRef<engine::Animator> _animator;
    bool animatorLookedUp_ = false;
    float _motionTime = 0;
};

// The daily tab: its dot shows while today's level or a trophy waits.
class HomePanelDailyButton : public HomePanelButton {
public:
    void InjectFrom(core::DiContainer& container) override;
    void Construct(core::Optional<core::SignalBus> signalBus);

protected:
    void OnEnable() override;

private:
    std::shared_ptr<core::SignalBus> signalBus_;
};

// The store tab: one of its dots (chosen by the configuration) shows while free gems wait.
class HomePanelStoreButton : public HomePanelButton {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> notificationIconsList;

    void InjectFrom(core::DiContainer& container) override;
    void Construct(core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::StandardSetupConfigs> configs);

protected:
    void OnEnable() override;

private:
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

// The account tab, which wears the player's avatar and follows every change of it. It listens while
// it is enabled and catches up each time it is enabled again (a change made while the home screen was
// away, say), so the tab never shows an avatar the player left.
class HomePanelAccountButton : public HomePanelButton {
public:
    engine::ObjectRef<engine::Image> playerAvatar;

    void InjectFrom(core::DiContainer& container) override;
    void Construct(core::Optional<economy::IAvatarService> avatarService);
    // The current avatar's icon into `playerAvatar`.
    void ShowCurrentAvatar();

protected:
    void OnEnable() override;

private:
    std::shared_ptr<economy::IAvatarService> avatarService_;
};

} // namespace screens
