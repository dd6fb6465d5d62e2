/*
 * Declares a popup whose public references are the scene objects it drives, and whose single
 * running claim is a task the popup itself holds.
 */
#pragma once
// Gems for a rewarded ad. No screen of the game opens it; it is a popup the popup service can show.
#include <cstdint>
#include <memory>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
namespace framework {
class IKorvelFrameworkGateway;
}
namespace economy {
class InventoryService;
}
namespace ui {
class DefaultButton;
}

namespace store {

class FreeGemsOfferPopup : public ui::BasePopup {
public:
    static constexpr const char* placementID = "RewardVideo.FreeGemPopup";
    static constexpr const char* Placement = "free_gem_offer_popup";
    static constexpr std::uint32_t DefaultAmount = 40;

    engine::ObjectRef<engine::Text> amountText;
    engine::ObjectRef<engine::GameObject> visual;
    engine::ObjectRef<ui::DefaultButton> claimButton;

    void Construct(core::Optional<economy::InventoryService> inventoryService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);

    void SetFreeGemAmount(std::uint32_t amount);
    void CheckIsAvailable();
    void OnClaimButtonPressed();
    bool IsClaiming() const { return isClicked; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    // Does not test isClicked itself: OnClaimButtonPressed does that and sets the flag before the
    // call.
    core::Task<void> Claim();

    // Read once the ad has ended, not at the press, so a change made during the ad counts.
    std::uint32_t _amount = DefaultAmount;
    bool isClicked = false;
    std::shared_ptr<economy::InventoryService> _inventoryService;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    // The handler captures a raw this, so OnDestroy resets the subscription before the base class
    // is torn down.
    core::Subscription click_;
    core::Task<void> claim_;
};

} // namespace store
