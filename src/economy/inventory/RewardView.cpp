/*
 * Shows one reward as an icon with a count and passes its grant on to the inventory. The factory
 * bound at the end makes a view from the template and injects it; Init must then set the reward
 * before the view is shown or given. Granting and flying are separate: GiveRewardSilent gives the
 * amount, and GiveReward afterwards plays the flight.
 */
#include "economy/inventory/RewardView.h"

#include <stdexcept>
#include <string>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/inventory/InventoryService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/root/ContainerInjection.h"

namespace economy {
namespace {

constexpr float kShowSeconds = 0.5f;

void BuildRewardView(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({170, 210});
    auto& view = root.AddComponent<RewardView>();
    auto& image = engine::MakeUiElement("Image", rt, {0, 20}, {150, 150}).gameObject().AddComponent<engine::Image>();
    // The icon takes no raycasts, so it does not catch a tap meant for what lies behind it.
    image.setRaycastTarget(false);
    image.setPreserveAspect(true);
    view.imageToSet = &image;
    auto& count = engine::MakeLabel("Count", rt, "0", {0, -80}, {170, 60}, 52, engine::Color::white());
    view.countText = &count;
}

} // namespace

void RewardView::Construct(std::shared_ptr<InventoryService> inventory, std::shared_ptr<core::DiContainer> container) {
    inventoryService = std::move(inventory);
    // Images set beforehand win over the container's. A currency the container cannot resolve gets
    // no entry, and Init then finds no sprite for it.
    if (!rewardImages.empty() || !container) return;
    using foundation::CurrencyID;
    for (CurrencyID id : {CurrencyID::GemID, CurrencyID::HintID, CurrencyID::HammerID, CurrencyID::ArrowID,
                          CurrencyID::TargetID, CurrencyID::SkipID})
        if (auto currency = container->TryResolve<CurrencyScriptable>(id)) rewardImages.push_back({currency->IconSprite(), id});
}

void RewardView::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::RectTransform& RewardView::RectTransform() {
    // Looked up on first use and kept. The result is dereferenced unchecked, so the object must
    // carry a RectTransform, as the template's does.
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return *_rectTransform;
}

void RewardView::Init(const foundation::RewardData& rewardData) {
    _rewardData = rewardData;
    if (auto* text = countText.Get()) text->setText(std::to_string(rewardData.amount));
    if (auto* image = imageToSet.Get()) {
        std::shared_ptr<engine::Sprite> sprite;
        for (const auto& entry : rewardImages)
            if (entry.currencyType == rewardData.currencyType) {
                sprite = entry.image;
                break;
            }
        // A currency without an entry sets a null sprite, so no icon from an earlier Init stays
        // behind.
        image->setSprite(sprite);
    }
    // Hidden by scale until Show grows it to full size.
    transform().setLocalScale({0, 0, 0});
}

void RewardView::GiveRewardSilent() {
    if (inventoryService) inventoryService->GiveRewardSilent(_rewardData);
}

DistortedMovementSettings RewardView::FlightDefaults() {
    DistortedMovementSettings s;
    s.hasRotationAnimation = false;
    s.minXA = 0;
    s.maxXA = 0;
    s.minYA = 2;
    s.maxYA = 1;
    s.timeToGenerate = 0;
    s.maxTimeStep = 0.25f;
    s.scale = 1.5f;
    s.speedFactor = 2.5f;
    s.initialScale = {1, 1, 1};
    return s;
}

void RewardView::GiveReward(std::optional<DistortedMovementSettings> settings) {
    if (!inventoryService) return;
    try {
        // Settings from the caller replace the defaults as a whole and are not merged with them.
        // The final true is isFake, as GiveRewardSilent has already given the amount. Catching the
        // error here lets the popup go on with its other views and close.
        inventoryService->GiveReward(_rewardData, &transform(), settings ? *settings : FlightDefaults(), true);
    } catch (const std::logic_error& e) {
        // Granted already: a currency whose counter is not on screen just has no flight.
        core::Log::Warning(std::string("RewardView: ") + e.what() + "; the reward is shown without a flight");
    }
}

void RewardView::Show(engine::Vector2 target) {
    // Both tweens below carry the game object as their id, so a second Show stops the first
    // instead of pulling against it.
    engine::Tween::Kill(&gameObject());
    engine::DOScale(transform(), 1.0f, kShowSeconds).SetId(&gameObject());
    engine::DOAnchorPos(RectTransform(), target, kShowSeconds).SetId(&gameObject());
}

void EnsureRewardViewTemplate() {
    engine::Templates::RegisterOnce(RewardView::Template, BuildRewardView);
}

void BindRewardViewFactory(core::DiContainer& container) {
    container.BindFactory<RewardView::Factory>().FromMethod([](core::DiContainer& c) -> std::shared_ptr<RewardView> {
        // Runs on every create; RegisterOnce leaves an existing template alone.
        EnsureRewardViewTemplate();
        // Made without a parent, which the caller sets. The hook injects the new object from the
        // container that runs the factory.
        auto* root = engine::Templates::Instantiate(RewardView::Template, nullptr,
                                                    foundation::InjectFromHook(c.shared_from_this()));
        auto* view = root ? root->GetComponent<RewardView>() : nullptr;
        if (!view) return nullptr;
        // Shares the ownership the component already has; a new shared_ptr from the raw pointer
        // would be a second owner and delete it twice.
        return std::static_pointer_cast<RewardView>(view->shared_from_this());
    });
}

} // namespace economy
