#pragma once
// The base of every button that buys a store product for real money. It shows the store's price and,
// on a tap, starts the purchase behind the loading cover; the cover goes when billing answers, or after
// 15 s without an answer, and the button can be tapped again.
//
// Billing raises every outcome to every listener. A button acts only on an outcome of its own product
// that it has a purchase running for (started by its own BuyProduct call and not answered yet), and
// only once per transaction, whichever button claims it first (PurchaseClaims). A purchase that has not
// answered when the 15 s run out stays the button's: a late answer still completes it. Purchases that
// billing completes outside a purchase call (isFromInit) belong to the inventory, never to a button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "billing/IBillingProvider.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "store/buttons/PurchaseClaims.h"
#include "ui/buttons/BaseButton.h"

namespace core {
class SignalBus;
}
namespace engine {
class Text;
}
namespace foundation {
class DataService;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace economy {
class InventoryService;
}
namespace ui {
class PopupService;
}

namespace store {

class BaseIAPPButton : public ui::BaseButton {
public:
    static constexpr double BuyDelaySeconds = 0.1;
    static constexpr double FallbackSeconds = 15;
    static constexpr float LoadingHideDelay = 0.1f;

    // True: the purchase completed; false: it failed.
    core::Event<bool> OnPurchaseCompletedEvent;
    // The code's listener, with the same meaning; AddPurchaseCompletedAction combines several.
    std::function<void(bool)> OnPurchaseCompletedAction;
    engine::ObjectRef<engine::Text> priceTMP;

    void Construct(core::Optional<ui::PopupService> popupService, core::Optional<core::SignalBus> signalBus,
                   core::Optional<economy::InventoryService> inventoryService,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway,
                   core::Optional<PurchaseClaims> claims);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

    void SetIAPPDefinition(std::shared_ptr<framework::billing::IBillingProduct> productDefinition);
    const std::shared_ptr<framework::billing::IBillingProduct>& IAPPDefinition() const { return iAppDefinition; }
    void AddPurchaseCompletedAction(std::function<void(bool)> action);

    // Starts a purchase of the button's product; ignored while one started by a tap is running.
    void OnPurchaseButtonPressed();
    // Writes the store's price text into priceTMP at the end of the frame; leaves the text as it is
    // when billing is not ready or there is no product.
    core::Task<void> SetLocalizedPriceText();
    // The price text with the price multiplied (by the configuration's highPriceMultiplyFactor unless
    // given), written as the store writes the price.
    std::string GetHighPriceString(std::optional<float> multiply = std::nullopt);
    // The first culture whose country pays in the code; none when none does. A missing code is an
    // argument error.
    static std::optional<std::string> GetCultureInfosByCurrencySymbol(const std::optional<std::string>& currencySymbol);
    // A price as the general number format writes it (seven significant digits, no trailing zeros), with
    // the culture's decimal separator (the current number culture's without one).
    static std::string FormatGeneral(float value, const std::optional<std::string>& culture);

    // A purchase started by a tap is running (the loading cover is up).
    bool IsClicked() const { return isClicked; }
    // The product of a purchase this button started that billing has not answered yet.
    const std::optional<std::string>& PendingProduct() const { return pendingProduct_; }
    bool IsListening() const { return purchaseListeners_.ActiveCount() > 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnPurchaseFailed(const framework::billing::PurchaseData& purchaseData);
    virtual void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit);

    void TogglePurchaseListeners(bool bind);
    void FinishPurchaseOperation();
    void StopFallBack();
    core::Task<void> OnPurchaseButtonPressedAsync(double delay);
    core::Task<void> WaitAWhile(double duration);
    std::shared_ptr<framework::billing::IBillingProvider> Billing() const;
    std::shared_ptr<framework::IKorvelFrameworkGateway> Gateway() const;

    std::shared_ptr<framework::billing::IBillingProduct> iAppDefinition;
    bool isClicked = false;
    std::shared_ptr<ui::PopupService> PopupService;
    std::shared_ptr<core::SignalBus> SignalBus;
    std::shared_ptr<economy::InventoryService> InventoryService;
    std::shared_ptr<foundation::DataService> DataService;

private:
    void ReceiveCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit);
    void ReceiveFailed(const framework::billing::PurchaseData& purchaseData);
    std::string ProductId() const;

    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<PurchaseClaims> claims_ = std::make_shared<PurchaseClaims>();
    std::optional<core::CancellationTokenSource> cancellationTokenSource;
    core::Subscriptions purchaseListeners_;
    // Set while this button is inside billing's BuyProduct: what billing answers then is this tap's.
    bool inBuyCall_ = false;
    std::optional<std::string> pendingProduct_;
    core::Task<void> pressTask_;
    core::Task<void> fallbackTask_;
    core::Task<void> priceTask_;
};

} // namespace store
