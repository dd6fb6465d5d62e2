/*
 * Builds the purchase popup in code and runs it in two stages, both entered through OpenRewards.
 * The first call comes from a tap or the end of the icon's pop: it fetches the product's rewards,
 * makes a view for each, starts the fan-out and grants them silently. A call after the fan-out
 * sends the views flying and closes the popup. SetIAPShowCaseData has to come before the popup
 * appears, since the icon type and the product are both read from it.
 */
#include "economy/inventory/PurchasePopup.h"

#include <algorithm>
#include <cmath>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "economy/inventory/InventoryService.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizationService.h"
#include "ui/panels/FadePanelExtension.h"

namespace economy {
namespace {

using engine::Color;

constexpr float kIconPopSeconds = 0.25f;
// The pause before each reward view in the fan-out, and the unit from which the icon's own delay
// is built.
constexpr float kStepSeconds = 0.15f;
constexpr float kIconDrop = 128;

// The visual fills its parent and takes no raycasts, so it does not stand between a tap and the
// button on the root.
engine::GameObject& IconVisual(engine::RectTransform& parent, const char* name, const CurrencyIcon& icon) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, parent, {0, 0}, {0, 0}));
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(CurrencyIconSprites::Paint(icon));
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return rt.gameObject();
}

void BuildPurchasePopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<PurchasePopup>();
    engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
    auto& dim = root.AddComponent<engine::Image>();
    dim.setColor(Color::FromBytes(0, 0, 0, 200));
    popup.background = &dim;
    // A tap anywhere claims.
    popup.claimButton = &root.AddComponent<engine::Button>();

    // A marker, not a picture: the views become its siblings and start from its anchored position,
    // which is also that of the bundle icon.
    auto& rewards = engine::MakeUiElement("RewardPosition", root.transform(), {0, -100}, {10, 10});
    popup.rewardPosition = &rewards;
    auto& icon = engine::MakeUiElement("BundleIcon", root.transform(), {0, -100}, {380, 380});
    popup.bundleIcon = &icon;
    // The names are compared with the product's icon type in SetIconType, so they must match its
    // spelling exactly.
    popup.iconTypeDetails.push_back({"gems", &IconVisual(icon, "Gems", {"gem", "#3FA7E8"})});
    popup.iconTypeDetails.push_back({"bundle", &IconVisual(icon, "Bundle", {"chest", "#C58A4A"})});
    popup.tapToClaimText =
        &engine::MakeLabel("TapToClaim", root.transform(), "", {0, -700}, {900, 100}, 60, Color::white());
}

} // namespace

void PurchasePopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void PurchasePopup::Construct(std::shared_ptr<InventoryService> inventoryService,
                              core::Optional<RewardView::Factory> rewardViewFactory,
                              core::Optional<foundation::LocalizationService> localizationService) {
    _inventoryService = std::move(inventoryService);
    _rewardViewFactory = rewardViewFactory.Ptr();
    _localizationService = localizationService.Ptr();
}

void PurchasePopup::SetIAPShowCaseData(std::shared_ptr<IAPShowCaseData> iapData) {
    _iapShowCaseData = std::move(iapData);
}

void PurchasePopup::Initialize() {
    BasePopup::Initialize();
    if (auto* button = claimButton.Get()) {
        // The handler holds an ObjectRef and tests it, so a click that arrives after the popup is
        // destroyed does nothing.
        engine::ObjectRef<PurchasePopup> self(this);
        KeepUntilDestroyed(button->onClick.Add([self] {
            if (self) self->OpenRewards();
        }));
    }
}

void PurchasePopup::OnDestroy() {
    // Ends a fan-out that is still waiting between two views.
    routines_.Cancel();
    BasePopup::OnDestroy();
}

void PurchasePopup::PreAppear() {
    BasePopup::PreAppear();
    SetIconType();
    // Without a localization service the label shows the key itself.
    SetButtonText(_localizationService ? _localizationService->GetLocalizedString(TapToClaimKey, "UI") : TapToClaimKey);
    auto* icon = bundleIcon.Get();
    // Without an icon there is no pop to open the rewards, so they wait for a tap.
    if (!icon) return;
    engine::ObjectRef<PurchasePopup> self(this);
    icon->setLocalScale({0, 0, 0});
    engine::DOScale(*icon, 1.0f, kIconPopSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (self) self->OpenRewards();
    });
}

void PurchasePopup::PostAppear() {
    BasePopup::PostAppear();
}

void PurchasePopup::SetIconType() {
    if (!_iapShowCaseData) return;
    const std::string& type = _iapShowCaseData->GetIconType();
    // One visual at most is meant to match; a type that matches none hides them all. Without
    // showcase data they stay as they were built.
    for (auto& detail : iconTypeDetails)
        if (auto* visual = detail.visual.Get()) visual->SetActive(detail.iconType == type);
}

void PurchasePopup::SetButtonText(const std::string& text) {
    if (auto* label = tapToClaimText.Get()) label->setText(text);
}

void PurchasePopup::OpenRewards() {
    // While the views fan out, neither a tap nor the end of the icon's pop may start the next
    // stage.
    if (_isAnimating) return;
    if (_isRewardsVisible) {
        if (_isRewardsGiven) return;
        _isRewardsGiven = true;
        // This is the flight only: the amounts were granted by GiveRewardSilent when the rewards
        // were opened.
        for (auto& view : _rewardViews)
            if (view) view->GiveReward();
        Disappear();
        return;
    }
    routines_.Cancel();
    routines_ = core::CancellationTokenSource();
    _isRewardsVisible = true;
    _rewards = {};
    // Without a product or an inventory the list stays empty; the popup still opens, and a later
    // call just closes it.
    if (_iapShowCaseData && _inventoryService)
        if (auto rewards = _inventoryService->GetRewardsForProduct(_iapShowCaseData->GetProduct()))
            _rewards.rewardDatas = *rewards;
    auto* anchor = rewardPosition.Get();
    for (const auto& reward : _rewards.rewardDatas) {
        if (!_rewardViewFactory || !anchor) break;
        auto view = _rewardViewFactory->Create();
        // Init scales the view to zero, so it sits unseen at the marker until ShowRewards reaches
        // it.
        view->transform().SetParent(anchor->parent(), false);
        view->RectTransform().setAnchoredPosition(anchor->anchoredPosition());
        view->Init(reward);
        _rewardViews.emplace_back(view.get());
    }
    if (auto* icon = bundleIcon.Get()) {
        // The icon moves one step after the last view sets off: with three rewards the views start
        // at 0.15, 0.3 and 0.45 seconds and the icon at 0.6. It then sinks by 128 and, from full
        // size, shrinks to 0.75.
        const float delay = kStepSeconds * static_cast<float>(_rewardViews.size()) + kStepSeconds;
        engine::DOAnchorPosY(*icon, -kIconDrop, 0.25f).SetRelative().SetEase(engine::Ease::OutSine).SetDelay(delay);
        engine::DOScale(*icon, engine::Vector3(-0.25f, -0.25f, -0.25f), 0.25f)
            .SetRelative()
            .SetEase(engine::Ease::OutSine)
            .SetDelay(delay);
    }
    // The task is kept in a member while the fan-out runs. The grants below do not wait for it, so
    // closing the game during the animation loses nothing.
    showTask_ = ShowRewards();
    for (auto& view : _rewardViews)
        if (view) view->GiveRewardSilent();
    // Must follow the grants, because it makes the inbox let the purchase go; the other way round,
    // a kill in between would leave the purchase neither granted nor waiting.
    if (_iapShowCaseData && _inventoryService) _inventoryService->OnPurchaseGranted(_iapShowCaseData->GetProduct());
}

// Rows of three spread around straight up, 45 degrees apart, on radii of 550, 330 and 110 for the
// first three rows. With five rewards the first row stands at -45, 0 and 45 degrees, so index 0
// lands near (389, 389), to the right. The second row holds two, at -22.5 and 22.5 degrees, and
// index 3 lands near (126, 305).
engine::Vector2 PurchasePopup::FanOffset(int index, int count) {
    const int row = index / kRowSize;
    const int inRow = std::min(count - row * kRowSize, kRowSize);
    const int i = index % kRowSize;
    float angle = kAngleStep * static_cast<float>(i - inRow / 2);
    // An even row has no middle view, so half a step centres it: two views go from -45 and 0 to
    // -22.5 and 22.5.
    if (inRow % 2 == 0) angle += kAngleStep / 2;
    const float radius = kRadius * (1 - 0.4f * static_cast<float>(row));
    const float radians = angle * 3.14159265358979f / 180;
    // The up direction turned counter-clockwise by the angle.
    return {-std::sin(radians) * radius, std::cos(radians) * radius};
}

core::Task<void> PurchasePopup::ShowRewards() {
    // The popup can be destroyed during a wait, so the coroutine keeps its own reference and token
    // and tests the reference before it touches a member again.
    engine::ObjectRef<PurchasePopup> self(this);
    const auto token = routines_.Token();
    _isAnimating = true;
    const int count = static_cast<int>(_rewardViews.size());
    for (int i = 0; i < count; ++i) {
        auto wait = core::Tasks::Delay(kStepSeconds, token);
        try {
            co_await wait;
        } catch (const core::OperationCanceledException&) {
            // Leaves without touching a member, since the cancel may come from OnDestroy.
            co_return;
        }
        if (!self) co_return;
        auto* anchor = rewardPosition.Get();
        if (auto& view = _rewardViews[static_cast<std::size_t>(i)]; view && anchor)
            view->Show(anchor->anchoredPosition() + FanOffset(i, count));
    }
    // From here OpenRewards can go on to its second stage. The last view has only just started its
    // half-second move, so a quick tap can catch it on its way.
    _isAnimating = false;
}

void EnsurePurchasePopupTemplate() {
    engine::Templates::RegisterOnce("Popups/PurchasePopup", BuildPurchasePopup);
}

} // namespace economy
