#pragma once
// One reward on screen: the currency's picture with the count. It pops out to its place in a fan,
// grants its reward silently, and later flies it as one piece to the currency's counter as a
// display-only change (the balance was granted already).
#include <memory>
#include <optional>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/di/PlaceholderFactory.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "economy/inventory/CurrencySprites.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/RewardSettings.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace economy {

class InventoryService;

class RewardView : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Template = "RewardView";

    // Makes a view from the template "RewardView", injected, at the root of the active scene.
    class Factory : public core::PlaceholderFactory<RewardView> {};

    std::vector<CurrencySprites> rewardImages;
    engine::ObjectRef<engine::Image> imageToSet;
    engine::ObjectRef<engine::Text> countText;

    // Without authored pictures the view takes each granting currency's icon.
    void Construct(std::shared_ptr<InventoryService> inventoryService, std::shared_ptr<core::DiContainer> container);
    void InjectFrom(core::DiContainer& container) override;

    void Init(const foundation::RewardData& rewardData);
    void GiveRewardSilent();
    void GiveReward(std::optional<DistortedMovementSettings> distortedMovementSettings = {});
    // Scales to one and moves its anchored position to `target` in 0.5 s.
    void Show(engine::Vector2 target);

    const foundation::RewardData& Reward() const { return _rewardData; }
    engine::RectTransform& RectTransform();

    // A reward's flight when none is given: straight up, then to the counter, unspun.
    static DistortedMovementSettings FlightDefaults();

private:
    foundation::RewardData _rewardData;
    std::shared_ptr<InventoryService> inventoryService;
    engine::ObjectRef<engine::RectTransform> _rectTransform;
};

// Registers the template "RewardView" unless something registered it already.
void EnsureRewardViewTemplate();
// Binds RewardView::Factory: views from the template, injected from `container`.
void BindRewardViewFactory(core::DiContainer& container);

} // namespace economy
