/*
 * Runs a tap's purchase from click to outcome and filters what billing broadcasts down to the
 * answers that belong to this button. A tap sets isClicked, binds the listeners and shows the
 * loading cover; after a short delay the product goes to billing, and a cancellable timer starts
 * if no answer came inside that call. Answers pass through ReceiveCompleted or ReceiveFailed,
 * which decide ownership from inBuyCall_ and pendingProduct_ before the outcome methods release
 * the button and notify listeners. isClicked stands for the covered tap, while pendingProduct_ can
 * outlive it, so the listeners may be dropped only once both are clear. The price methods at the
 * end are independent of this flow.
 */
#include "store/buttons/BaseIAPPButton.h"

#include <stdexcept>

#include <fmt/format.h>

#include "analytics/IAnalyticsProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "core/text/Utf16.h"
#include "economy/EconomySignals.h"
#include "economy/inventory/InventoryService.h"
#include "engine/text/Text.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/utils/NumberCulture.h"
#include "framework/common/CurrencyTools.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/PopupService.h"

namespace store {

using framework::billing::PurchaseData;

// claims_ starts as an object made for this button alone, so buttons share their claims once the
// same PurchaseClaims is injected into them.
void BaseIAPPButton::Construct(core::Optional<ui::PopupService> popupService, core::Optional<core::SignalBus> signalBus,
                               core::Optional<economy::InventoryService> inventoryService,
                               core::Optional<foundation::DataService> dataService,
                               core::Optional<framework::IKorvelFrameworkGateway> gateway,
                               core::Optional<PurchaseClaims> claims) {
    foundation::TakeIfGiven(PopupService, popupService);
    foundation::TakeIfGiven(SignalBus, signalBus);
    foundation::TakeIfGiven(InventoryService, inventoryService);
    foundation::TakeIfGiven(DataService, dataService);
    foundation::TakeIfGiven(gateway_, gateway);
    foundation::TakeIfGiven(claims_, claims);
}

void BaseIAPPButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

// Interactability is read after the base has handled the click, so a button switched off during
// that handling starts no purchase.
void BaseIAPPButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    if (IsInteractable()) OnPurchaseButtonPressed();
}

void BaseIAPPButton::SetIAPPDefinition(std::shared_ptr<framework::billing::IBillingProduct> productDefinition) {
    iAppDefinition = std::move(productDefinition);
}

// Actions run in the order they were added: adding a, b and c nests them as ((a, b), c). An empty
// action is dropped, because calling an empty std::function inside the combined one would throw.
void BaseIAPPButton::AddPurchaseCompletedAction(std::function<void(bool)> action) {
    if (!action) return;
    if (!OnPurchaseCompletedAction) {
        OnPurchaseCompletedAction = std::move(action);
        return;
    }
    OnPurchaseCompletedAction = [first = std::move(OnPurchaseCompletedAction), second = std::move(action)](bool ok) {
        first(ok);
        second(ok);
    };
}

// The injected gateway wins over the global one. The result can be null, which Billing passes on
// as a null provider.
std::shared_ptr<framework::IKorvelFrameworkGateway> BaseIAPPButton::Gateway() const {
    return gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
}

std::shared_ptr<framework::billing::IBillingProvider> BaseIAPPButton::Billing() const {
    auto gateway = Gateway();
    return gateway ? gateway->Services().Billing() : nullptr;
}

std::string BaseIAPPButton::ProductId() const { return iAppDefinition ? iAppDefinition->GetId() : std::string(); }

// ---- purchase

void BaseIAPPButton::OnPurchaseButtonPressed() {
    if (isClicked) return;
    isClicked = true;
    TogglePurchaseListeners(false);
    TogglePurchaseListeners(true);
    if (PopupService) PopupService->Show<ui::LoadingPopup>().Forget();
    pressTask_ = OnPurchaseButtonPressedAsync(BuyDelaySeconds);
}

core::Task<void> BaseIAPPButton::OnPurchaseButtonPressedAsync(double delay) {
    // The button may be destroyed during the delay, so no member is touched before this reference
    // is checked. The product id is read after the wait: the definition set at that moment is what
    // gets bought.
    engine::ObjectRef<BaseIAPPButton> self(this);
    co_await core::Tasks::Delay(delay);
    if (!self) co_return;
    const std::string productId = ProductId();
    if (auto billing = Billing(); billing && !productId.empty()) {
        // Billing ignores a purchase while it is not ready: nothing is then started, and only the
        // fallback brings the button back.
        const bool started = billing->IsReady();
        // Billing may answer before BuyProduct returns, when pendingProduct_ is not yet set for
        // this tap. The flag lets the receivers accept such an answer, and SetBuying lets other
        // buttons holding the same claims see whose call is running.
        inBuyCall_ = true;
        claims_->SetBuying(this);
        billing->BuyProduct(productId, std::nullopt, true);
        claims_->SetBuying(nullptr);
        // An answer inside the call clears isClicked through FinishPurchaseOperation, so a cleared
        // flag means this tap is settled. pendingProduct_ is then left alone, since it may still
        // name a purchase from an earlier tap.
        const bool answered = !isClicked;
        inBuyCall_ = false;
        if (started && !answered) pendingProduct_ = productId;
    }
    if (!isClicked) co_return; // billing answered inside the call
    // OnEnable may have started a timer during the delay; it is cancelled so that one wait runs at
    // a time. The new source must exist before WaitAWhile, which takes its token from it.
    StopFallBack();
    cancellationTokenSource.emplace();
    fallbackTask_ = WaitAWhile(FallbackSeconds);
}

core::Task<void> BaseIAPPButton::WaitAWhile(double duration) {
    engine::ObjectRef<BaseIAPPButton> self(this);
    auto token = cancellationTokenSource ? cancellationTokenSource->Token() : core::CancellationToken();
    try {
        co_await core::Tasks::Delay(duration, token);
    } catch (const core::OperationCanceledException&) {
        // Cancelled means answered, disabled or replaced by a newer wait; whoever cancelled looks
        // after the state, so nothing is changed here.
        co_return;
    }
    if (!self || !isClicked) co_return;
    core::Log::InfoF("{}: no answer from billing for {} after {} s", Description(), ProductId(), duration);
    isClicked = false;
    StopFallBack();
    // The listeners stay: a late answer of the running purchase still completes it.
    if (!pendingProduct_) TogglePurchaseListeners(false);
    if (PopupService) PopupService->Hide<ui::LoadingPopup>(LoadingHideDelay).Forget();
}

// Leaves the source empty as well as cancelled, because OnEnable reads an empty source as no timer
// running.
void BaseIAPPButton::StopFallBack() {
    if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested()) cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
}

void BaseIAPPButton::FinishPurchaseOperation() {
    // A late answer finds the button already released by the timer, so the cover is not hidden a
    // second time.
    if (!isClicked) return;
    isClicked = false;
    StopFallBack();
    // Suppose the first tap ran out its 15 s and a second is refused at once: pendingProduct_
    // still names the first purchase, and the listeners must stay for its answer.
    if (!pendingProduct_) TogglePurchaseListeners(false);
    if (PopupService) PopupService->Hide<ui::LoadingPopup>(LoadingHideDelay).Forget();
}

// Earlier subscriptions go first, so binding twice does not deliver an outcome twice. The handlers
// capture this, which is why OnDisable and OnDestroy unbind. Without billing the button stays
// unbound.
void BaseIAPPButton::TogglePurchaseListeners(bool bind) {
    purchaseListeners_.Reset();
    if (!bind) return;
    auto billing = Billing();
    if (!billing) return;
    purchaseListeners_ += billing->OnPurchaseComplete().Add(
        [this](const PurchaseData& data, bool isFromInit) { ReceiveCompleted(data, isFromInit); });
    purchaseListeners_ += billing->OnPurchaseFailure().Add([this](const PurchaseData& data) { ReceiveFailed(data); });
}

void BaseIAPPButton::ReceiveCompleted(const PurchaseData& data, bool isFromInit) {
    if (isFromInit) return; // the inventory grants those
    const std::string product = PurchaseClaims::ProductOf(data);
    const bool ours = (inBuyCall_ && product == ProductId()) || (pendingProduct_ && *pendingProduct_ == product);
    if (!ours) return;
    // A transaction claimed earlier leaves pendingProduct_ and isClicked untouched, so the button
    // goes on waiting for its own answer.
    if (!claims_->Claim(data)) {
        core::Log::WarningF("{}: the purchase {} of {} was handled already", Description(),
                            PurchaseClaims::TransactionOf(data), product);
        return;
    }
    // Cleared before OnPurchaseCompleted, because FinishPurchaseOperation keeps the listeners
    // while a product is pending.
    pendingProduct_.reset();
    if (!isClicked) TogglePurchaseListeners(false); // answered after the fallback
    OnPurchaseCompleted(data, isFromInit);
}

void BaseIAPPButton::ReceiveFailed(const PurchaseData& data) {
    if (inBuyCall_) {
        // Refused inside this tap's call (an unknown product, a purchase already running): this tap's
        // answer; a purchase this button started earlier is still running.
        OnPurchaseFailed(data);
        return;
    }
    // Two buttons can offer the same product. Without this check, a refusal of the other button's
    // tap would match pendingProduct_ and end a purchase that is still running.
    if (claims_->Buying() != nullptr) return; // another button's refusal
    if (!pendingProduct_ || *pendingProduct_ != PurchaseClaims::ProductOf(data)) return;
    pendingProduct_.reset();
    if (!isClicked) TogglePurchaseListeners(false);
    OnPurchaseFailed(data);
}

void BaseIAPPButton::OnPurchaseCompleted(const PurchaseData& purchaseData, bool) {
    if (DataService && purchaseData.Product) DataService->SetItemPurchased(purchaseData.Product->GetId());
    // The button is released before the callbacks run, so a callback that starts another purchase
    // is not turned away by isClicked.
    FinishPurchaseOperation();
    if (OnPurchaseCompletedAction) OnPurchaseCompletedAction(true);
    OnPurchaseCompletedEvent.Invoke(true);
    if (purchaseData.Product && purchaseData.Product->IsRemovesAds() && SignalBus)
        SignalBus->TryFire(economy::RemoveAdsPurchaseSignal{});
}

void BaseIAPPButton::OnPurchaseFailed(const PurchaseData&) {
    FinishPurchaseOperation();
    if (OnPurchaseCompletedAction) OnPurchaseCompletedAction(false);
    OnPurchaseCompletedEvent.Invoke(false);
}

// ---- life cycle

void BaseIAPPButton::OnEnable() {
    BaseButton::OnEnable();
    // A button disabled while its purchase ran picks it up again: it still listens for the answer,
    // and the cover still goes after a while.
    if (isClicked || pendingProduct_) TogglePurchaseListeners(true);
    // OnDisable cancelled the timer, and the wait starts over in full: disabled after 10 s, the
    // button waits another 15 s once enabled.
    if (isClicked && !cancellationTokenSource) {
        cancellationTokenSource.emplace();
        fallbackTask_ = WaitAWhile(FallbackSeconds);
    }
}

// isClicked and pendingProduct_ are kept on purpose; OnEnable decides from them what to resume.
void BaseIAPPButton::OnDisable() {
    TogglePurchaseListeners(false);
    StopFallBack();
    BaseButton::OnDisable();
}

void BaseIAPPButton::OnDestroy() {
    TogglePurchaseListeners(false);
    StopFallBack();
    BaseButton::OnDestroy();
}

// ---- price texts

core::Task<void> BaseIAPPButton::SetLocalizedPriceText() {
    if (!priceTMP || !iAppDefinition) co_return;
    auto billing = Billing();
    if (!billing || !billing->IsReady()) co_return;
    engine::ObjectRef<BaseIAPPButton> self(this);
    co_await core::Tasks::WaitForEndOfFrame();
    if (!self) co_return;
    try {
        auto* label = priceTMP.Get();
        if (!label) co_return;
        // Without a price from billing the label keeps its text.
        if (auto price = billing->GetLocalizedProductPriceString(ProductId())) label->setText(*price);
    } catch (const std::exception& e) {
        // The exception ends here as an analytics report and does not leave the task.
        if (auto gateway = Gateway())
            if (auto analytics = gateway->Services().Analytics()) analytics->TrackCrash(e);
    }
}

// A missing code throws, while a code that no culture uses gives an empty result;
// GetHighPriceString handles both.
std::optional<std::string> BaseIAPPButton::GetCultureInfosByCurrencySymbol(const std::optional<std::string>& currencySymbol) {
    if (!currencySymbol) throw std::invalid_argument("currencySymbol");
    return framework::CurrencyTools::CultureOfCurrency(*currencySymbol);
}

std::string BaseIAPPButton::FormatGeneral(float value, const std::optional<std::string>& culture) {
    // Seven significant digits, as a single-precision value prints: 1.99 * 3 is 5.97, not 5.9700003.
    std::string text = fmt::format("{:.7g}", value);
    std::string separator;
    if (culture)
        separator = framework::CurrencyTools::DecimalSeparatorOf(*culture);
    else
        separator = core::ToUtf8(foundation::numbertext::DecimalSeparator());
    // Only the decimal point is exchanged and no digit grouping is added: 4.5 becomes "4,5" for a
    // culture with a comma.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

// Swaps the number inside the store's own text, which keeps the currency sign and its position.
// With "$1.99", a price of 1.99 and a factor of 4, "1.99" is replaced by "7.96", giving "$7.96". A
// text that does not contain the formatted price comes back unchanged.
std::string BaseIAPPButton::GetHighPriceString(std::optional<float> multiply) {
    auto billing = Billing();
    if (!billing || !iAppDefinition) return {};
    const std::string id = ProductId();
    std::string s = billing->GetLocalizedProductPriceString(id).value_or("");
    const float p = billing->GetLocalizedProductPrice(id);
    // Used when neither the argument nor the configuration supplies a factor.
    float f = 4;
    if (multiply)
        f = *multiply;
    else if (auto configs = foundation::KorvelFrameworkWrapper::Configs())
        f = static_cast<float>(configs->Data()->HighPriceMultiplyFactor());
    const auto code = billing->GetLocalizedCurrencyCode(id);
    core::Log::InfoF("{} : {}", s, code.value_or(""));
    std::optional<std::string> culture;
    try {
        culture = GetCultureInfosByCurrencySymbol(code);
    } catch (const std::invalid_argument&) {
        // Not fatal: with no culture, FormatGeneral uses the current number culture's separator.
        core::Log::WarningF("{}: no currency code for {}", Description(), id);
    }
    const std::string price = FormatGeneral(p, culture);
    const std::string high = FormatGeneral(p * f, culture);
    // The search resumes behind the inserted text. With price "1" and high "10", starting again at
    // the same place would find the new "1" and never end. An empty price would match everywhere,
    // hence the check.
    for (std::size_t at = s.find(price); !price.empty() && at != std::string::npos; at = s.find(price, at + high.size()))
        s.replace(at, price.size(), high);
    core::Log::InfoF("{} : {}  : {}, {}", s, culture ? framework::CurrencyTools::CultureEnglishName(*culture) : "",
                     price, high);
    return s;
}

} // namespace store
