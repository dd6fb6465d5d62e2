/*
 * Runs the shared closing rules of the single-product offers and the parts special to each.
 * PrepareControls wires the buttons and locks the close controls, and StartCloseControlsDelay,
 * called from PostAppear, unlocks them after a cancellable wait. The remove-ads popup is wired
 * once in Initialize, while the bundle popup is wired in PreAppear, where it also reads its data.
 * Both cancel the wait in PreDisappear.
 */
#include "store/offers/PurchaseOfferPopups.h"

#include "billing/IBillingProvider.h"
#include "core/tasks/Waits.h"
#include "economy/store/IAPShowCaseData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "store/buttons/StoreButtons.h"
#include "store/model/ShowCaseData.h"
#include "store/showcases/ProductShowCases.h"
#include "ui/buttons/BaseButton.h"

namespace store {

// ---- close controls

void PurchaseOfferPopup::SetCloseButtonStates(bool isActive) {
    // OnBackgroundTap tests this flag, so the lock holds even when no background button is set.
    closeControlsActive_ = isActive;
    if (auto* button = backgroundButton.Get()) button->setInteractable(isActive);
    if (auto* noThanks = noThanksButton.Get()) noThanks->gameObject().SetActive(isActive);
}

void PurchaseOfferPopup::OnBackgroundTap() {
    if (closeControlsActive_) BasePopup::OnBackgroundTap();
}

void PurchaseOfferPopup::OnPurchaseCompleted(bool isSuccess) {
    if (isSuccess) Disappear();
}

// A null purchaseButton is accepted: the close controls are still wired and locked.
void PurchaseOfferPopup::PrepareControls(BaseIAPPButton* purchaseButton) {
    if (auto* noThanks = noThanksButton.Get())
        noThanks_ = noThanks->OnPointerClickEvent().Add([this] { OnNoThanksClicked(); });
    SetCloseButtonStates(false);
    if (purchaseButton) purchase_ = purchaseButton->AddPurchaseCompletedAction([this](bool ok) { OnPurchaseCompleted(ok); });
}

void PurchaseOfferPopup::StartCloseControlsDelay() {
    // Without this cancel, an earlier wait could unlock the controls before the new one has run
    // its full time.
    StopCloseControlsDelay();
    // A cancelled source stays cancelled, so each wait needs a fresh one.
    delay_ = core::CancellationTokenSource();
    delayTask_ = EnableCloseControlsLater(delay_.Token());
}

void PurchaseOfferPopup::StopCloseControlsDelay() { delay_.Cancel(); }

core::Task<void> PurchaseOfferPopup::EnableCloseControlsLater(core::CancellationToken token) {
    engine::ObjectRef<PurchaseOfferPopup> self(this);
    try {
        co_await core::Tasks::Delay(CloseControlsDelay, true, token);
    } catch (const core::OperationCanceledException&) {
        // A cancelled wait leaves the controls locked.
        co_return;
    }
    // The popup may be gone by the time the wait ends.
    if (self) SetCloseButtonStates(true);
}

// ---- remove ads

void RemoveAdsPopup::Initialize() {
    PurchaseOfferPopup::Initialize();
    auto* button = removeAdsButton.Get();
    PrepareControls(button);
    auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto billing = gateway ? gateway->Services().Billing() : nullptr;
    // Without a billing service the button stays wired but gets no product from here.
    if (button && billing) button->SetIAPPDefinition(billing->GetProduct(RemoveAdsProductDefinition));
}

void RemoveAdsPopup::PostAppear() {
    PurchaseOfferPopup::PostAppear();
    AnimateIcon();
    StartCloseControlsDelay();
}

void RemoveAdsPopup::PreDisappear() {
    engine::Tween::Kill(_removeAdsIconTweenId);
    StopCloseControlsDelay();
    PurchaseOfferPopup::PreDisappear();
}

void RemoveAdsPopup::AnimateIcon() {
    // Ends a running animation first, so that a repeated call does not stack a second endless
    // sequence on the icon.
    engine::Tween::Kill(_removeAdsIconTweenId);
    auto* icon = removeAdsIconTransform.Get();
    if (!icon) return;
    // The pulse is relative to the icon's own scale: 1.0 grows to 1.1 in 0.5 s and returns in
    // another 0.5 s, which fills the same second as the punch it is joined to.
    const auto scale = icon->localScale();
    engine::Sequence::Create()
        .SetId(_removeAdsIconTweenId)
        .SetDelay(2)
        .SetLoops(-1)
        .Append(engine::DOPunchRotation(*icon, {0, 0, 5}, 1, 10, 1).SetEase(engine::Ease::OutCirc))
        .Join(engine::DOScale(*icon, engine::Vector3{scale.x + 0.1f, scale.y + 0.1f, scale.z + 0.1f}, 0.5f)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(2, engine::LoopType::Yoyo));
}

// ---- bundle

void BundlePopup::SetShowCaseData(std::shared_ptr<economy::IAPShowCaseData> showCaseData) {
    // Data without a product is ignored, so the bundle set earlier, or else the content's own,
    // stays in place.
    if (!showCaseData || !showCaseData->product) return;
    SetIAPShowCaseData(std::make_shared<IAPShowCaseData>(showCaseData->product));
}

void BundlePopup::PreAppear() {
    PurchaseOfferPopup::PreAppear();
    // The data is read here, so a bundle picked after this point does not reach the showcase in
    // this appearance.
    if (auto* showCase = bundleShowCase.Get()) showCase->SetData(ShownData());
    PrepareControls(bundleButton.Get());
}

void BundlePopup::PostAppear() {
    PurchaseOfferPopup::PostAppear();
    StartCloseControlsDelay();
}

void BundlePopup::PreDisappear() {
    for (auto* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Stopping comes before clearing, so that no new particles follow the cleared ones.
        particles->Stop();
        particles->Clear();
    }
    StopCloseControlsDelay();
    PurchaseOfferPopup::PreDisappear();
}

void BundlePopup::SetTimerVisible(bool visible) {
    _isTimerVisible = visible;
    if (auto* object = timer.Get()) object->SetActive(visible);
}

} // namespace store
