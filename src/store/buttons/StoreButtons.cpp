/*
 * Carries finished store purchases from billing to the screen. Each OnPurchaseCompleted lets
 * BaseIAPPButton handle the outcome first and then adds its own effect: gem and bundle buttons run
 * a coroutine that swaps the store popup for the purchase popup, and the remove-ads button fires a
 * signal. BundleButton changes only the BeforeStoreCloses step of that coroutine.
 */
#include "store/buttons/StoreButtons.h"

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "economy/inventory/PurchasePopup.h"
#include "store/model/ShowCaseData.h"
#include "store/popup/StorePopup.h"
#include "ui/popups/PopupService.h"

namespace store {

void GemButton::Start() {
    BaseIAPPButton::Start();
    SetLocalizedPriceText().Forget();
}

void GemButton::OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) {
    BaseIAPPButton::OnPurchaseCompleted(purchaseData, isFromInit);
    popupTask_ = ShowPurchasePopup(purchaseData.Product);
}

// Takes the product by value, so the coroutine holds its own reference and does not depend on the
// caller's purchase data.
core::Task<void> GemButton::ShowPurchasePopup(std::shared_ptr<framework::billing::IBillingProduct> product) {
    auto popups = PopupService;
    if (!popups) co_return;
    if (auto* storePopup = popups->Get<StorePopup>(); storePopup && !storePopup->IsDestroyed()) {
        // Runs before Hide, so a bundle can switch off the booster offer while the popup is still
        // open.
        BeforeStoreCloses();
        popups->Hide<StorePopup>().Forget();
    }
    // Checked only after the store popup is told to hide, so the store closes even when the
    // purchase carries no product.
    if (!product) {
        core::Log::Error("Something went wrong with purchase!");
        co_return;
    }
    IAPShowCaseData record(std::move(product));
    auto* popup = co_await popups->Create<economy::PurchasePopup>();
    if (!popup) {
        core::Log::Error("Something went wrong with purchase!");
        co_return;
    }
    popup->SetIAPShowCaseData(record.ToPurchaseRecord());
    popup->Appear();
}

void BundleButton::BeforeStoreCloses() {
    if (!PopupService) return;
    if (auto* storePopup = PopupService->Get<StorePopup>(); storePopup && !storePopup->IsDestroyed())
        storePopup->ShowBoosterOfferOnClose(false);
}

void RemoveAdsButton::Start() {
    BaseIAPPButton::Start();
    SetLocalizedPriceText().Forget();
}

void RemoveAdsButton::OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) {
    BaseIAPPButton::OnPurchaseCompleted(purchaseData, isFromInit);
    // Fired whatever the product's flags: its listeners take a repeat as the same news.
    if (SignalBus) SignalBus->TryFire(economy::RemoveAdsPurchaseSignal{});
    core::Log::Info("No ads button claimed ");
}

} // namespace store
