#pragma once
// One cell of the avatar popup. An owned avatar is selected by a tap; a buyable one is armed by the
// first tap (showing its price in the buy state) and bought by the second; a locked one shakes its
// lock. At most one cell is armed: arming another or selecting any avatar disarms the rest.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "economy/avatars/Avatar.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
namespace ui {
class FeedbackService;
}

namespace economy {

class IAvatarService;

class AvatarUIItem : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* NotEnoughGemKey = "not-enough-gem";

    engine::ObjectRef<engine::Image> avatarIcon;
    engine::ObjectRef<engine::Button> button;
    engine::ObjectRef<engine::GameObject> hardLock;
    engine::ObjectRef<engine::GameObject> softLock;
    engine::ObjectRef<engine::GameObject> buyToggle;
    engine::ObjectRef<engine::Transform> gemAmountPanel;
    engine::ObjectRef<engine::GameObject> selectedImage;
    engine::ObjectRef<engine::Text> priceText;
    engine::ObjectRef<engine::Transform> lockToAnimate;

    void Construct(std::shared_ptr<IAvatarService> avatarService,
                   std::shared_ptr<cloud::IUserController> userController,
                   core::Optional<ui::FeedbackService> feedbackService);
    void InjectFrom(core::DiContainer& container) override;

    void Init(const Avatar& entry);
    void Setup();
    bool IsOwned() const;
    bool IsSelected() const;
    core::Task<void> OnClick();
    void OnAvatarChanged(const std::string& id);
    void OnAvatarSelectedToBuy(const std::string& id);
    void PlayShakeAnimation();

    const Avatar& avatar() const { return avatar_; }
    bool ReadyToBuy() const { return readyToBuy; }
    // The running tap's work (a finished task when none ran).
    const core::Task<void>& ClickTask() const { return clickTask_; }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<IAvatarService> avatarService_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    Avatar avatar_;
    bool readyToBuy = false;
    engine::Vector3 hardLockInitialPos{};
    core::Task<void> clickTask_;
};

} // namespace economy
