// The billing service's purchases and restores.
#include <fmt/format.h>

#include "billing/BillingProduct.h"
#include "billing/BillingService.h"
#include "billing/PurchaseDeliveryJournal.h"
#include "core/tasks/Settle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/KorvelFrameworkData.h"

namespace framework::billing {
namespace {

using Sondel::BillingTypes;

// Prices come in millionths of the currency unit, so 4,990,000 becomes 4.99. The cast comes first
// because an integer division would drop the fraction.
double Units(std::uint64_t micros) {
    return static_cast<double>(micros) / 1e6;
}

std::string ProductText(const BillingTypes::Product& p) {
    return fmt::format("{} ({}, {})", p.VirtualProductName, p.StoreProductName,
                       p.Price ? p.Price->LocalizedPrice : std::string("no price"));
}

std::string InfoText(const BillingTypes::PurchaseInfo& info) {
    return fmt::format("Status={} PurchaseId={} StorePurchaseId={}", Sondel::ToString(info.Status), info.PurchaseId,
                       info.StorePurchaseId);
}

std::string ItemsJson(const ItemMap& items) {
    core::Json json = core::Json::object();
    for (const auto& [name, amount] : items)
        json[name] = amount;
    return core::WriteJson(json);
}

// The wallet as the backend holds it now, then the product's first owned consumable used up.
core::Task<std::optional<ItemMap>> ConsumeAfterRefresh(std::shared_ptr<IWallet> wallet, std::string product) {
    // A failed refresh ends the task here, so nothing is consumed.
    co_await wallet->RefreshPurchases();
    auto consuming = wallet->Consume(std::move(product));
    auto consumed = co_await consuming;
    co_return consumed;
}

} // namespace

// Only ever raises the flag: a product that does not remove ads leaves it as it was, and a player
// already premium causes no further save.
void BillingService::SetPremiumFor(const IBillingProduct& product) {
    if (product.IsRemovesAds() && !KorvelFrameworkData::IsPremium()) {
        KorvelFrameworkData::SetIsPremium(true);
        // A paid flag must not wait for the next pause to reach the disk.
        engine::PlayerPrefs::Save();
    }
}

void BillingService::Report(const PurchaseData& data, bool isFromInit) {
    // A throwing listener must not stop what follows: the journal entry would stay and the
    // purchase be reported again at the next start, and ProcessInitPurchase would lose the rest of
    // its batch.
    try {
        onPurchaseComplete_.Invoke(data, isFromInit);
    } catch (const std::exception& e) {
        LogError(std::string("A purchase listener failed: ") + e.what());
    }
    // Removed only after the listeners have run. If the app ends during the call above, the entry
    // is still there and the purchase is reported again, so a listener can see one purchase id
    // twice.
    if (!data.purchaseId.empty()) PurchaseDeliveryJournal::Remove(data.purchaseId);
}

// Only the name is taken from the given object and looked up again, so one kept from before a
// catalog refresh still works while its name is listed.
void BillingService::BuyProduct(const std::shared_ptr<IBillingProduct>& product,
                                const std::optional<PurchaseProperties>& purchaseProperties, bool consumeInstantly) {
    if (!product || !IsReady()) return;
    BuyProduct(product->GetName(), purchaseProperties, consumeInstantly);
}

void BillingService::BuyProduct(const std::string& productId, const std::optional<PurchaseProperties>& purchaseProperties,
                                bool consumeInstantly) {
    if (!IsReady()) return;
    TryBuyProduct(productId, StoreProductOf(productId), purchaseProperties, consumeInstantly);
}

void BillingService::TryBuyProduct(const std::string& productId, const std::shared_ptr<BillingTypes::Product>& product,
                                   const std::optional<PurchaseProperties>& purchaseProperties, bool consumeInstantly) {
    if (!product) {
        isPurchaseInProgress_ = false;
        LogError("Product ID '" + productId + "' not found in local catalog. Purchase cannot proceed.");
        PurchaseData data;
        data.status = KorvelPurchaseStatus::Failed;
        data.name = productId;
        onPurchaseFailure_.Invoke(data);
        return;
    }
    if (isPurchaseInProgress_) {
        // Refused here: the store's refusal of a second purchase would end the first one's busy state.
        LogWarning("A purchase is already in progress; " + productId + " is not started.");
        PurchaseData data;
        data.status = KorvelPurchaseStatus::Failed;
        data.name = productId;
        data.Product = std::make_shared<BillingProduct>(product);
        onPurchaseFailure_.Invoke(data);
        return;
    }
    // Set before the store is called: if a callback arrived within the call itself, setting the
    // flag afterwards would undo that callback's reset and later purchases would be refused.
    isPurchaseInProgress_ = true;
    // Both callbacks keep this run's token and test it before they touch the service. Dispose and
    // the destructor cancel it, so a late answer is ignored and does not reach a new run.
    auto token = RunToken();
    billing_->Purchase(
        product, purchaseProperties.value_or(PurchaseProperties{}),
        [this, token, consumeInstantly](const BillingTypes::PurchaseInfo& info) {
            if (!token.IsCancellationRequested()) OnStorePurchaseSucceeded(info, consumeInstantly).Forget();
        },
        [this, token](BillingTypes::ErrorCode code, const BillingTypes::PurchaseInfo& info) {
            if (!token.IsCancellationRequested()) OnStorePurchaseFailed(code, info);
        });
}

// The info is taken by value because the callback's reference may be gone once the coroutine has
// suspended.
core::Task<void> BillingService::OnStorePurchaseSucceeded(BillingTypes::PurchaseInfo info, bool consumeInstantly) {
    // Taken before the first wait. StartNewRun replaces the source, so asking again after the wait
    // could give the live token of the next run and hide that this one has ended.
    auto token = RunToken();
    auto product = info.GetProduct();
    // Noted before the store hears the purchase is finished, and before anything can wait.
    PurchaseDeliveryJournal::Add({info.PurchaseId, info.StorePurchaseId, product ? product->VirtualProductName : "",
                                  product && product->Price ? product->Price->CurrencyCode : "",
                                  product && product->Price ? Units(product->Price->PriceAmountMicros) : 0.0,
                                  consumeInstantly});
    if (product && product->ProductType == BillingTypes::ProductType::Consumable && consumeInstantly) {
        // The local pointer keeps this wallet alive across the wait even if a new initialization
        // replaces wallet_, so the items are credited to the wallet that consumed them.
        auto wallet = wallet_;
        std::optional<ItemMap> items;
        auto consuming = ConsumeAfterRefresh(wallet, product->VirtualProductName);
        // Settle hands back a failure as a value, so a wallet error is logged below and does not
        // end the coroutine before the purchase is reported.
        auto consumed = co_await core::Tasks::Settle(std::move(consuming));
        // A cancelled wait reports nothing; the journal entry stays, and
        // RecoverUndeliveredPurchases looks at it in a later start-up.
        if (consumed.Canceled()) co_return;
        if (consumed)
            items = std::move(consumed).Value();
        else
            // The store has the money: the purchase is reported all the same, without items.
            LogError("The wallet could not consume " + product->VirtualProductName + ": " + consumed.ErrorText());
        if (token.IsCancellationRequested()) co_return;
        if (items && !items->empty()) {
            Log("Consumable product '" + product->VirtualProductName + "' consumed. Items granted: " + ItemsJson(*items));
            wallet->CreditPlatformIndependentItems(items);
        } else {
            isPurchaseInProgress_ = false;
            LogError("Consumables have not been consumed successfully or granted no items!");
        }
    }
    // Cleared before the report and the refresh: a listener may start the next purchase from its
    // handler, and RefreshCatalog skips its work while the flag is set.
    isPurchaseInProgress_ = false;
    Log(fmt::format("Purchase Success: {} --- Product: {} --- Purchase Info: {}",
                    product ? product->VirtualProductId : "", product ? ProductText(*product) : "", InfoText(info)));
    // HandlePurchase runs first, as the argument, so the premium and VIP flags are already set
    // when the listeners are called.
    Report(HandlePurchase(info, product), false);
    RefreshCatalog().Forget();
}

// There is no journal entry to clear, since a failed purchase never gets one. The flag is reset
// before the event, so a listener can try again from its handler.
void BillingService::OnStorePurchaseFailed(BillingTypes::ErrorCode code, const BillingTypes::PurchaseInfo& info) {
    isPurchaseInProgress_ = false;
    const auto& product = info.GetProduct();
    LogError(fmt::format("Purchase Failure from SDK: Product='{}', Error='{}', PI='{}'",
                         product ? product->VirtualProductName : "", Sondel::ToString(code), InfoText(info)));
    onPurchaseFailure_.Invoke(HandleFailedPurchase(info, product));
}

// Does more than fill in the data: it also sets the premium and VIP flags. Purchase calls and
// purchases completed outside them both go through it.
PurchaseData BillingService::HandlePurchase(const BillingTypes::PurchaseInfo& info,
                                            const std::shared_ptr<BillingTypes::Product>& product) {
    PurchaseData data;
    std::shared_ptr<BillingProduct> wrapped = product ? std::make_shared<BillingProduct>(product) : nullptr;
    if (wrapped) {
        SetPremiumFor(*wrapped);
        if (!KorvelFrameworkData::IsVip() && wrapped->GetProductType() == KorvelProductType::Subscription)
            KorvelFrameworkData::SetIsVip(true);
    }
    // A non-consumable in the wallet with the same purchase id counts as restored when its Created
    // is more than 60 after its Purchased. Purchased 1,000 and Created 1,061 differ by 61 and give
    // Restored; Created 1,060 keeps the store's status. Comparing the two first keeps a Created
    // before Purchased out of the subtraction.
    bool restored = false;
    if (billing_) {
        for (const auto& owned : billing_->GetNonConsumables()) {
            if (!owned.PurchaseDetails || owned.PurchaseDetails->PurchaseId != info.PurchaseId) continue;
            const auto& d = *owned.PurchaseDetails;
            restored = d.Created > d.Purchased && d.Created - d.Purchased > 60;
            break;
        }
    }
    // The cast carries the number over unchanged, so both enums must keep the same values for the
    // same states.
    data.status = restored ? KorvelPurchaseStatus::Restored : static_cast<KorvelPurchaseStatus>(info.Status);
    data.purchaseId = info.PurchaseId;
    data.storePurchaseId = info.StorePurchaseId;
    data.ReceiptData = info.ReceiptData;
    data.name = product ? product->VirtualProductName : std::string();
    const auto& bought = info.GetProduct();
    if (bought && bought->Price) {
        data.price = Units(bought->Price->PriceAmountMicros);
        data.currencyCode = bought->Price->CurrencyCode;
    }
    data.Product = wrapped;
    return data;
}

// Unlike HandlePurchase, it leaves the premium and VIP flags alone and takes the store's status
// without the restore test.
PurchaseData BillingService::HandleFailedPurchase(const BillingTypes::PurchaseInfo& info,
                                                  const std::shared_ptr<BillingTypes::Product>& product) {
    PurchaseData data;
    data.status = static_cast<KorvelPurchaseStatus>(info.Status);
    data.purchaseId = info.PurchaseId;
    data.storePurchaseId = info.StorePurchaseId;
    if (!info.ReceiptData.empty()) data.ReceiptData = info.ReceiptData;
    if (product && product->Price) {
        data.currencyCode = product->Price->CurrencyCode;
        data.price = Units(product->Price->PriceAmountMicros);
    }
    data.name = product ? product->VirtualProductName : std::string();
    data.Product = product ? std::make_shared<BillingProduct>(product) : nullptr;
    return data;
}

// ---- restore

void BillingService::RestorePurchases(std::function<void(bool)> onCompleted) {
    if (!IsReady()) return;
    // A restore shares the purchase flag, so TryBuyProduct starts no purchase and RefreshCatalog
    // skips its work until one of the callbacks clears it.
    isPurchaseInProgress_ = true;
    auto token = RunToken();
    billing_->RestorePurchases(
        [this, token, onCompleted] {
            if (token.IsCancellationRequested()) return;
            Log("Restore Purchase Completed!");
            for (const auto& owned : billing_->GetNonConsumables()) {
                if (owned.State != BillingTypes::PurchaseState::Available || !owned.PurchaseDetails) continue;
                ReportRestoredPurchase(*owned.PurchaseDetails, StoreProductOf(owned.VirtualProductName));
            }
            for (const auto& subscription : billing_->GetSubscriptions()) {
                if (subscription.State != BillingTypes::PurchaseState::Available) continue;
                ReportRestoredSubscription(StoreProductOf(subscription.VirtualProductName));
            }
            KorvelFrameworkData::SetIsVip(HasActiveSubscription());
            // Must come before RefreshCatalog, which returns early while the flag is set. The
            // refresh is not awaited, so onCompleted can run before the new lists are in place.
            isPurchaseInProgress_ = false;
            RefreshCatalog().Forget();
            if (onCompleted) onCompleted(true);
        },
        [this, token, onCompleted](BillingTypes::ErrorCode code, const std::string& message) {
            if (token.IsCancellationRequested()) return;
            LogError(fmt::format("Restore Purchase Failed: {} - {}", Sondel::ToString(code), message));
            isPurchaseInProgress_ = false;
            if (onCompleted) onCompleted(false);
        });
}

void BillingService::ReportRestoredPurchase(const BillingTypes::PurchaseDetails& details,
                                            const std::shared_ptr<BillingTypes::Product>& storeProduct) {
    // A product no longer in the catalog is skipped; the others are still reported.
    if (!storeProduct) return;
    auto product = GetProduct(storeProduct->VirtualProductName);
    SetPremiumFor(*product);
    PurchaseData data;
    data.status = KorvelPurchaseStatus::Restored;
    data.purchaseId = details.PurchaseId;
    data.storePurchaseId = details.StoreId;
    data.name = product->GetName();
    data.price = Units(details.Price.PriceAmountMicros);
    if (storeProduct->Price) data.currencyCode = storeProduct->Price->CurrencyCode;
    data.Product = product;
    // Raised directly and not through Report, because a restore writes no journal entry that would
    // have to be removed.
    onPurchaseComplete_.Invoke(data, false);
}

// Only the catalog product is passed in, so both purchase ids stay empty and the price is the
// catalog's present one, not the one once paid.
void BillingService::ReportRestoredSubscription(const std::shared_ptr<BillingTypes::Product>& storeProduct) {
    if (!storeProduct) return;
    auto product = GetProduct(storeProduct->VirtualProductName);
    if (!KorvelFrameworkData::IsVip() && product->GetProductType() == KorvelProductType::Subscription)
        KorvelFrameworkData::SetIsVip(true);
    PurchaseData data;
    data.status = KorvelPurchaseStatus::Restored;
    data.name = product->GetName();
    if (storeProduct->Price) {
        data.price = Units(storeProduct->Price->PriceAmountMicros);
        data.currencyCode = storeProduct->Price->CurrencyCode;
    }
    data.Product = product;
    onPurchaseComplete_.Invoke(data, false);
}

} // namespace framework::billing
