/*
 * Runs three home screen buttons: one offers a bundle, one sells ad removal and one restores
 * purchases. The bundle button waits for billing, picks the first bundle not yet bought and scales
 * itself in; a catalog refresh hides it and starts the check again. The no-ads button leaves most
 * of the buying to its base class and adds the cases in which it hides. The restore button allows
 * one request at a time and ends it with a toast. Their waits are tied to cancellation sources
 * that OnDestroy cancels, and code resuming after a wait checks that the button still exists.
 */
#include "store/home/HomeButtons.h"

#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "economy/EconomySignals.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "framework/data/KorvelFrameworkData.h"
#include "store/offers/PurchaseOfferPopups.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/PopupService.h"

namespace store {

// ---- home bundle button

void HomeBundleButton::Construct(core::Optional<ui::PopupService> popupService,
                                 core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    foundation::TakeIfGiven(_popupService, popupService);
    foundation::TakeIfGiven(gateway_, gateway);
}

void HomeBundleButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

std::shared_ptr<framework::billing::IBillingProvider> HomeBundleButton::Billing() const {
    // The injected gateway goes first and the global one is the fallback. Callers must handle
    // null, which comes back when neither exists.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    return gateway ? gateway->Services().Billing() : nullptr;
}

void HomeBundleButton::Start() {
    BaseButton::Start();
    // With startControlled set, the button stays hidden until someone else calls
    // TryShowBundleButton.
    if (!startControlled) TryShowBundleButton();
}

void HomeBundleButton::OnEnable() {
    BaseButton::OnEnable();
    // The subscription lasts until the button is disabled and is made anew on each enable.
    if (auto billing = Billing()) KeepWhileEnabled(billing->OnCatalogRefresh().Add([this] { OnCatalogRefresh(); }));
}

void HomeBundleButton::OnDestroy() {
    StopAsyncOps();
    // The scale tweens and the delayed check share this id, so one call ends them all.
    engine::Tween::Kill(&transform());
    BaseButton::OnDestroy();
}

void HomeBundleButton::StopAsyncOps() {
    // Cancel comes before the reset, so a check still waiting on the old token is told to stop.
    if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested()) cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
}

void HomeBundleButton::TryShowBundleButton() {
    // Ends a check still under way, so two of them cannot show the button in turn.
    StopAsyncOps();
    cancellationTokenSource.emplace();
    check_ = StartAsync(cancellationTokenSource->Token());
}

std::vector<std::shared_ptr<IAPShowCaseData>> HomeBundleButton::GetProducts() const {
    std::vector<std::shared_ptr<IAPShowCaseData>> out;
    auto billing = Billing();
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    if (!billing || !configs) return out;
    framework::billing::ProductList candidates;
    for (const auto& key : configs->Data()->BundlePopupProductKeys())
        for (auto& product : billing->GetProductsByProperty(BundlePopupTypeKey, key)) candidates.push_back(product);
    // The settings decide the order and the property search only supplies candidates. With details
    // A, B and A already bought, the result is B alone.
    for (const auto& details : configs->Data()->BundlePopupSettings().popupDetails) {
        for (const auto& product : candidates) {
            if (!product || product->GetName() != details.productName) continue;
            if (!billing->DidPurchasedItem(product->GetId())) out.push_back(std::make_shared<IAPShowCaseData>(product));
            // Ends the search at the first product of that name, bought or not, so a detail yields
            // at most one entry.
            break;
        }
    }
    return out;
}

core::Task<void> HomeBundleButton::StartAsync(core::CancellationToken cancellation) {
    engine::ObjectRef<HomeBundleButton> self(this);
    // A named predicate: a lambda made inside the co_await is destroyed twice by GCC 12.
    std::function<bool()> ready = [self] {
        auto billing = self ? self->Billing() : nullptr;
        // Also true once the button is gone, so the wait ends and the check after it returns.
        return !self || (billing && billing->IsReady());
    };
    try {
        co_await core::Tasks::WaitUntil(ready, cancellation);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    const auto bundles = GetProducts();
    // Nothing to sell: the button keeps its current scale, which is zero on a first check or after
    // a hide.
    if (bundles.empty()) co_return;
    _iapShowCaseData = bundles.front();
    SetIconType();
    SetBackgroundType();
    SetTextType();
    // Stops a shrink still running, which would otherwise work against the growing tween.
    engine::Tween::Kill(&transform());
    engine::ObjectRef<engine::RectTransform> rect(gameObject().GetComponent<engine::RectTransform>());
    // The layout is rebuilt only at full size, through a weak reference in case the object goes
    // first.
    engine::DOScale(transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetId(&transform()).OnComplete([rect] {
        if (auto* laidOut = rect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*laidOut);
    });
    // From now on a catalog refresh is acted on. It is not cleared when the button hides, so later
    // refreshes keep causing new checks.
    _isStarted = true;
}

void HomeBundleButton::OnCatalogRefresh() {
    // Until a bundle has been shown once, a refresh is ignored and the check under way is left to
    // finish.
    if (!_isStarted) return;
    StopAsyncOps();
    HideAndCheckAgain();
}

void HomeBundleButton::HideAndCheckAgain() {
    // Also drops a delayed check from an earlier refresh, so refreshes in quick succession lead to
    // a single check after the last one.
    engine::Tween::Kill(&transform());
    engine::DOScale(transform(), 0.0f, 0.25f).SetEase(engine::Ease::OutBack).SetId(&transform());
    engine::ObjectRef<HomeBundleButton> self(this);
    // A second later, from the tween system: a check started from inside the check task would end
    // that task while it runs.
    engine::Sequence::Create().SetId(&transform()).AppendInterval(1.25f).AppendCallback([self] {
        if (auto* button = self.Get()) button->TryShowBundleButton();
    });
}

void HomeBundleButton::SetIconType() {
    if (_iapShowCaseData) ShowKeyed(iconTypeDetails, _iapShowCaseData->GetIconType());
}

void HomeBundleButton::SetBackgroundType() {
    if (_iapShowCaseData) ShowKeyed(textBgTypeDetails, _iapShowCaseData->GetBackgroundType());
}

void HomeBundleButton::SetTextType() {
    if (!_iapShowCaseData) return;
    // The background type is used on purpose of contrast with the label: each text entry belongs
    // to one background, and the rest are switched off.
    const std::string key = _iapShowCaseData->GetBackgroundType();
    for (auto& details : textTypeDetails)
        if (auto* text = details.text.Get()) text->gameObject().SetActive(details.textType == key);
}

void HomeBundleButton::SetTexts(const std::string& text) {
    for (auto& details : textTypeDetails)
        if (auto* label = details.text.Get()) label->setText(text);
}

void HomeBundleButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    if (!_iapShowCaseData || !_popupService) return;
    open_ = OpenPopup();
}

core::Task<void> HomeBundleButton::OpenPopup() {
    // Copied before the wait, so the popup gets the bundle that was clicked even if a new check
    // replaces it or the button goes away meanwhile.
    auto popups = _popupService;
    auto data = _iapShowCaseData;
    auto* popup = co_await popups->Create<BundlePopup>();
    if (!popup) co_return;
    popup->SetIAPShowCaseData(data);
    popup->Appear();
}

// ---- no-ads button

NoAdsButtonHandler::NoAdsButtonHandler() {
    buyDelay_ = 0;
    fallbackSeconds_ = NoAdsFallbackSeconds;
    hideDelay_ = NoAdsHideDelay;
    // The id is enough to buy (billing checks it), also when billing was not ready at the start.
    productIdFallback_ = RemoveAdsInAppDefinition;
}

void NoAdsButtonHandler::Start() {
    BaseIAPPButton::Start();
    // Covers players who already have the benefit when the screen opens. Like the other hiding
    // paths, it respects canDisableSelf.
    if ((framework::KorvelFrameworkData::IsPremium() || framework::KorvelFrameworkData::IsVip()) && canDisableSelf) HideSelf();
}

void NoAdsButtonHandler::OnEnable() {
    BaseIAPPButton::OnEnable();
    // Subscribing only to a declared signal lets the button also work in a setup without it.
    if (SignalBus && SignalBus->IsDeclared<economy::RemoveAdsPurchaseSignal>())
        KeepWhileEnabled(SignalBus->Subscribe<economy::RemoveAdsPurchaseSignal>(this, &NoAdsButtonHandler::OnNoAddsPurchased));
}

void NoAdsButtonHandler::OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) {
    BaseIAPPButton::OnPurchaseCompleted(purchaseData, isFromInit);
    // Applies to purchases reported during billing's start as well, since isFromInit is not looked
    // at here.
    if (purchaseData.Product && purchaseData.Product->IsRemovesAds() && canDisableSelf) HideSelf();
}

void NoAdsButtonHandler::OnNoAddsPurchased(const economy::RemoveAdsPurchaseSignal&) {
    if (canDisableSelf) HideSelf();
}

// Deactivates the whole object, so this button does not bring itself back.
void NoAdsButtonHandler::HideSelf() { gameObject().SetActive(false); }

// ---- restore button

void RestorePurchasesButtonHandler::Construct(core::Optional<ui::PopupService> popupService,
                                              core::Optional<ui::FeedbackService> feedbackService,
                                              core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    foundation::TakeIfGiven(_popupService, popupService);
    foundation::TakeIfGiven(_feedbackService, feedbackService);
    foundation::TakeIfGiven(gateway_, gateway);
}

void RestorePurchasesButtonHandler::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void RestorePurchasesButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    if (IsInteractable()) Restore();
}

void RestorePurchasesButtonHandler::Restore() {
    // Stays set until the request has its answer, so further clicks do not start a second restore
    // or loading popup.
    if (isClicked) return;
    isClicked = true;
    if (_popupService) _popupService->Show<ui::LoadingPopup>().Forget();
    CancelAsync();
    _cts.emplace();
    restore_ = OnRestoreButtonClickAsync(0.5f, _cts->Token());
}

void RestorePurchasesButtonHandler::CancelAsync() {
    if (_cts && !_cts->IsCancellationRequested()) _cts->Cancel();
    _cts.reset();
}

void RestorePurchasesButtonHandler::OnDestroy() {
    CancelAsync();
    BaseButton::OnDestroy();
}

core::Task<void> RestorePurchasesButtonHandler::OnRestoreButtonClickAsync(float delay, core::CancellationToken token) {
    engine::ObjectRef<RestorePurchasesButtonHandler> self(this);
    // Shared with the billing callback, which may come after this coroutine has ended; it then
    // writes to memory it still co-owns and not to a dead frame.
    auto answer = std::make_shared<std::optional<bool>>();
    try {
        co_await core::Tasks::Delay(delay, token);
        auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
        auto billing = gateway ? gateway->Services().Billing() : nullptr;
        // Billing ignores a restore while it is not ready: that is a failure, not a success.
        if (billing && billing->IsReady()) {
            billing->RestorePurchases([answer](bool success) { *answer = success; });
            // Billing may end the purchase without calling back, so the end of the purchase also
            // stops the wait, and the time limit bounds it in either case.
            std::function<bool()> done = [answer, billing] {
                return answer->has_value() || !billing->IsPurchaseInProgress();
            };
            co_await core::Tasks::WaitUntil(done, RestoreLimitSeconds, token);
        }
    } catch (const core::OperationCanceledException&) {
        // Cancelled from OnDestroy, so no member may be touched from here on.
        co_return;
    }
    if (!self) co_return;
    isClicked = false;
    _cts.reset();
    _cts.emplace();
    if (_popupService) _popupService->Hide<ui::LoadingPopup>().Forget();
    // No answer counts as a failure: billing missing, not ready or finished without a callback all
    // lead to the failed toast.
    const bool succeeded = answer->value_or(false);
    core::Log::InfoF("RestorePurchasesButtonHandler: restore {}", succeeded ? "succeeded" : "failed");
    FireToastNotification(succeeded);
}

void RestorePurchasesButtonHandler::FireToastNotification(bool succeeded) {
    if (!_feedbackService) return;
    if (auto* toast = _feedbackService->Create<ui::ToastFeedback>(true))
        toast->SetText(succeeded ? RestoreSuccessKey : RestoreFailedKey).Appear();
}

} // namespace store
