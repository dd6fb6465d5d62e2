#pragma once
// The account page's save-progress button (opens the login popup and shows the account reward
// until the profile is connected) and its share button (shares the statistics and shows the share
// reward until the first share).
#include <memory>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace cloud {
class IUserController;
}
namespace core {
class SignalBus;
}
namespace economy {
class CurrencyScriptable;
}
namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine
namespace foundation {
class StandardSetupConfigs;
}
namespace ui {
class FeedbackService;
class PopupService;
} // namespace ui

namespace social {

class NativeShareHandler;

class SaveProgressButtonHandler final : public ui::BaseButton {
public:
    static constexpr float ClickGuardSeconds = 0.5f;

    engine::ObjectRef<engine::Text> gemAmountTMP;
    engine::ObjectRef<engine::GameObject> rewardContent, defaultContent;

    void Construct(core::Optional<cloud::IUserController> userController, core::Optional<ui::PopupService> popupService,
                   core::Optional<core::SignalBus> signalBus, core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    void SetContentStatus(bool active);
    void OnLoggedIn() { SetContentStatus(false); }

protected:
    void Start() override;

private:
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    bool injected_ = false;
    bool isClicked_ = false;
};

class ShareStatsButtonHandler final : public ui::BaseButton {
public:
    static constexpr const char* RewardPlacement = "share_button";

    engine::ObjectRef<NativeShareHandler> nativeShareHandler;
    engine::ObjectRef<engine::Text> gemAmountTMP;
    engine::ObjectRef<engine::GameObject> rewardContent, defaultContent;

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    // Reward content until the first share, default content after it.
    void SetContentStatus(bool done);
    void OnShareComplete();
    const core::Task<void>& RewardTask() const { return reward_; }

protected:
    void Start() override;

private:
    core::Task<void> GrantFirstShareReward();

    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<economy::CurrencyScriptable> gems_;
    std::weak_ptr<core::SignalBus> bus_;
    bool injected_ = false;
    core::Task<void> reward_ = core::Tasks::CompletedTask();
};

// Adds both buttons (and the share handler) to the account page.
void AddAccountPageButtons(engine::Transform& page);

} // namespace social
