// The billing service's start-up, catalog and queries.
#include "billing/BillingService.h"

#include <fmt/format.h>

#include "billing/BillingProduct.h"
#include "billing/PurchaseDeliveryJournal.h"
#include "billing/Wallet.h"
#include "core/tasks/Settle.h"
#include "core/time/DeviceClock.h"
#include "framework/common/CurrencyTools.h"
#include "framework/data/KorvelFrameworkData.h"

namespace framework::billing {
namespace {

using SdkProduct = Sondel::BillingTypes::Product;

std::chrono::system_clock::time_point ToTime(Sondel::DateTimeOffset t) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(t);
}

Sondel::DateTimeOffset NowUtc() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(core::DeviceClock::Current().utcNow());
}

// The catalog, then the purchases, as the backend holds them now.
core::Task<void> RefreshWallet(std::shared_ptr<IWallet> wallet) {
    // One after the other: if the catalog refresh fails, the purchases are not asked for and the
    // caller sees a single failure.
    co_await wallet->RefreshCatalog();
    co_await wallet->RefreshPurchases();
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(NowUtc().time_since_epoch()).count();
}

} // namespace

BillingService::BillingService(std::shared_ptr<ISessionProvider> sessionService,
                               std::shared_ptr<IBillingExceptionHandler> billingExceptionHandler,
                               std::shared_ptr<KorvelFrameworkConfigs> korvelFrameworkConfigs,
                               std::shared_ptr<KorvelFrameworkSettings> frameworkSettings,
                               std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag), sessionService_(std::move(sessionService)),
      billingExceptionHandler_(std::move(billingExceptionHandler)),
      korvelFrameworkConfigs_(std::move(korvelFrameworkConfigs)), frameworkSettings_(std::move(frameworkSettings)) {
    StartNewRun();
}

BillingService::~BillingService() {
    // Cancelled first, so a callback raised while the adapters are disposed finds its token
    // cancelled and does not touch the object being destroyed.
    run_.Cancel();
    DisposeStashAdapter();
    if (billing_) billing_->Dispose();
}

// ---- life cycle

void BillingService::StartNewRun() {
    // Tokens already handed out belong to the old source, so their holders stop at the next test,
    // while later RunToken calls get the new one.
    run_.Cancel();
    run_.Dispose();
    run_ = core::CancellationTokenSource::CreateLinkedTokenSource({LifetimeToken()});
}

// Offline, the step ends without an error and the service stays not ready; OnConnectionRestored
// starts the initialization later.
core::Task<void> BillingService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    if (IsOfflineMode()) {
        LogWarning("Skipping billing initialization - offline mode not supported");
        co_return;
    }
    co_await InitializeBillingAsync();
}

// Turns the adapter's callbacks into one awaitable start-up: InitBilling starts the store, and
// OnBillingInitialized or the error callback completes initTcs_. A failure leaves at the wait, so
// the replay is not reached and the purchases stay queued.
core::Task<void> BillingService::InitializeBillingAsync() {
    if (IsReady()) {
        Log("Billing service is already initialized");
        co_return;
    }
    Log("Starting billing service initialization");
    if (billing_) billing_->Dispose();
    billing_ = nullptr;
    initTcs_.emplace();
    // Taken before the store is started: a callback may complete the source at once, and Dispose
    // can reset initTcs_ while this coroutine still waits.
    auto waiting = initTcs_->task();
    auto session = sessionService_->Get();
    billing_ = adapterMaker_ ? adapterMaker_(session) : BillingAdapterFactory(session).Create();
    // Built over the new adapter, so a pointer a caller got from Wallet earlier belongs to the
    // previous one.
    wallet_ = WalletFactory(billing_, billingExceptionHandler_).Create();
    InitBilling();
    co_await waiting;
    ProcessInitPurchase();
    Log("Billing service initialization completed successfully");
}

void BillingService::InitBilling() {
    if (IsReady()) {
        Log("Sondel Billing is already initialized!");
        return;
    }
    auto token = RunToken();
    billing_->Initialize(
        [this, token] {
            if (!token.IsCancellationRequested()) OnBillingInitialized().Forget();
        },
        [this, token](Sondel::BillingTypes::ErrorCode code, const std::string& message) {
            if (token.IsCancellationRequested()) return;
            const std::string text = fmt::format("{} - {}", Sondel::ToString(code), message);
            LogError("Billing initialization failed: " + text);
            if (initTcs_)
                initTcs_->TrySetException(std::runtime_error(fmt::format("[Korvel/{}]: {}", Tag, text)));
        },
        [this, token](const Sondel::BillingTypes::PurchaseInfo& info) {
            if (token.IsCancellationRequested()) return;
            // The journal entry below has consumeInstantly false, so a later recovery reports this
            // purchase without consuming it.
            auto data = HandlePurchase(info, info.GetProduct());
            // Noted before the store hears the purchase is finished: it survives the app's end.
            PurchaseDeliveryJournal::Add({data.purchaseId, data.storePurchaseId, data.name,
                                          data.currencyCode.value_or(""), data.price, false});
            AddInitialPurchase(std::move(data));
        });
    // The web shop starts on its own and is not awaited, so the store's start-up does not wait for
    // it.
    InitializeDirectIapAsync().Forget();
}

// The order matters. The VIP test and the recovery read the rebuilt lists, and ready is set before
// initTcs_ completes because listeners of the replayed purchases may query the service, where
// GetProduct gives null until then.
core::Task<void> BillingService::OnBillingInitialized() {
    auto token = RunToken();
    auto refreshing = wallet_->RefreshPurchases();
    const auto refreshed = co_await core::Tasks::Settle(std::move(refreshing));
    if (refreshed.Canceled()) refreshed.ThrowIfFailed();
    // Dispose sets billing_ to null, and it may have run during the wait; going on would
    // dereference it in RebuildProductLists.
    if (token.IsCancellationRequested()) co_return;
    if (!refreshed) {
        // The start-up must not wait for ever: it fails, and the loading step's retries apply.
        LogError("Billing initialization failed: the wallet could not be refreshed: " + refreshed.ErrorText());
        if (initTcs_) initTcs_->TrySetException(refreshed.Error());
        co_return;
    }
    RebuildProductLists();
    KorvelFrameworkData::SetIsVip(HasActiveSubscription());
    RecoverUndeliveredPurchases();
    SetIsReady(true);
    if (initTcs_) initTcs_->TrySetResult();
    Log("Default Billing initialization completed.");
}

void BillingService::AddInitialPurchase(PurchaseData data) {
    Log("Purchase " + data.purchaseId + " of " + data.name + " completed outside a purchase call");
    if (initPurchasesReplayed_) {
        // Start-up is over: nobody would call ProcessInitPurchase for it any more in this run.
        Report(data, true);
        return;
    }
    if (!initialPurchases_) initialPurchases_.emplace();
    initialPurchases_->push_back(std::move(data));
}

void BillingService::ProcessInitPurchase() {
    // Set before the loop, so a purchase that arrives while a listener runs is reported at once
    // and not added to a list that has already been taken.
    initPurchasesReplayed_ = true;
    if (!initialPurchases_) return;
    // Moved out first, so a second call, even from a listener, finds the list empty and reports
    // nothing twice.
    auto pending = std::move(*initialPurchases_);
    initialPurchases_->clear();
    for (const auto& data : pending)
        Report(data, true);
}

// An entry already queued is skipped, one found in none of the lists searched here is dropped, and
// the others are rebuilt and queued. A rebuilt one stays in the journal until Report removes it,
// so if the app ends before that, the next start finds it again.
void BillingService::RecoverUndeliveredPurchases() {
    for (const auto& entry : PurchaseDeliveryJournal::Load()) {
        // The store's start-up callback both journals and queues a purchase, so an id "p1" found
        // in both places would otherwise be reported twice.
        const bool queued = initialPurchases_ && std::any_of(initialPurchases_->begin(), initialPurchases_->end(),
                                                             [&](const auto& d) { return d.purchaseId == entry.purchaseId; });
        if (queued) continue;
        auto holds = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& owned) {
                return owned.PurchaseDetails && owned.PurchaseDetails->PurchaseId == entry.purchaseId;
            });
        };
        // Kept apart from the other two lists because only a consumable still owned may be
        // consumed below; a used one is just reported.
        const bool owned = holds(billing_->GetConsumables());
        if (!owned && !holds(billing_->GetUsedConsumables()) && !holds(billing_->GetNonConsumables())) {
            LogWarning("An unreported purchase " + entry.purchaseId + " of " + entry.name +
                       " is not in the wallet; it is dropped");
            PurchaseDeliveryJournal::Remove(entry.purchaseId);
            continue;
        }
        PurchaseData data;
        data.status = KorvelPurchaseStatus::Succeeded;
        data.purchaseId = entry.purchaseId;
        data.storePurchaseId = entry.storePurchaseId;
        // An empty string in the journal stands for no currency and goes back to an unset value.
        if (!entry.currencyCode.empty()) data.currencyCode = entry.currencyCode;
        data.price = entry.price;
        data.name = entry.name;
        // Searches the list directly, since GetProduct returns null until OnBillingInitialized has
        // set the service ready. If the name is no longer listed, Product stays null and the
        // purchase is still reported.
        for (const auto& p : iapProducts_)
            if (p->GetName() == entry.name) {
                data.Product = p;
                break;
            }
        if (data.Product) SetPremiumFor(*data.Product);
        Log("Reporting the purchase " + entry.purchaseId + " of " + entry.name + " that the last run did not report");
        if (owned && entry.consumeInstantly) {
            // Consumed as the purchase would have been; it is reported either way.
            wallet_->Consume(entry.name).Forget();
        }
        AddInitialPurchase(std::move(data));
    }
}

// The caller gets a completed task and neither waits for the start-up nor sees its errors. If the
// service is already ready, InitializeBillingAsync returns early.
core::Task<void> BillingService::OnConnectionRestored() {
    Log("Connection restored - reinitializing billing service");
    InitializeBillingAsync().Forget();
    return core::Tasks::CompletedTask();
}

// Leaves the service able to start again. The run is replaced before the adapter is closed, so
// callbacks raised by the closing are ignored, and cancelling initTcs_ releases a start-up that
// still waits. Clearing initPurchasesReplayed_ makes the next run queue its purchases until its
// own replay.
void BillingService::Dispose() {
    Log("Disposing billing service");
    SetIsReady(false);
    StartNewRun();
    if (billing_) billing_->Dispose();
    billing_ = nullptr;
    DisposeStashAdapter();
    if (initTcs_) initTcs_->TrySetCanceled();
    initTcs_.reset();
    initPurchasesReplayed_ = false;
    BaseService::Dispose();
}

// ---- catalog

void BillingService::RebuildProductLists() {
    // Built aside and swapped in when complete, so an exception halfway leaves the old list in
    // place. Products handed out earlier live on through their shared pointers.
    ProductList products;
    for (const auto& product : billing_->GetProducts())
        products.push_back(std::make_shared<BillingProduct>(product));
    const auto now = NowUtc();
    // Campaign products come after the regular ones and GetProduct returns the first match, so a
    // regular product hides a campaign product of the same name there, while GetAllProducts lists
    // both.
    for (const auto& campaign : billing_->GetCampaigns()) {
        if (!campaign.IsActive(now)) continue;
        for (const auto& product : campaign.CampaignProducts) {
            auto p = std::make_shared<BillingProduct>(product);
            p->SetStartTime(ToTime(campaign.StartTime));
            p->SetEndTime(ToTime(campaign.EndTime));
            products.push_back(std::move(p));
        }
    }
    iapProducts_ = std::move(products);
    // The infos are made for this moment and kept, so HasActiveSubscription and
    // GetSubscriptionInfo answer as of the last rebuild.
    std::vector<KorvelSubscriptionInfo> infos;
    for (const auto& subscription : billing_->GetSubscriptions())
        infos.emplace_back(subscription, NowSeconds());
    subscriptionInfos_ = std::move(infos);
}

// Does nothing while the service is not ready, the adapter is busy or a purchase or restore runs.
// If a wallet refresh fails, the old lists stay and onCatalogRefresh_ is not raised.
core::Task<void> BillingService::RefreshCatalog() {
    if (!IsReady()) co_return;
    if (billing_->OperationInProgress()) {
        LogWarning("Another billing operation is in progress! Won't refresh catalog now.");
        co_return;
    }
    if (isPurchaseInProgress_) {
        LogWarning("A purchase operation is in progress! Won't refresh catalog now.");
        co_return;
    }
    auto token = RunToken();
    initTcs_.emplace();
    auto waiting = initTcs_->task();
    auto refreshing = RefreshWallet(wallet_);
    const auto refreshed = co_await core::Tasks::Settle(std::move(refreshing));
    if (refreshed.Canceled() || token.IsCancellationRequested()) co_return;
    if (refreshed) {
        Log("Catalog Refreshed!");
        RebuildProductLists();
        onCatalogRefresh_.Invoke();
    } else {
        LogError("Catalog Refresh Exception: " + refreshed.ErrorText());
    }
    if (initTcs_) initTcs_->TrySetResult();
    co_await waiting;
}

std::shared_ptr<IBillingProduct> BillingService::GetProduct(const std::string& productId) {
    if (!IsReady()) return nullptr;
    for (const auto& product : iapProducts_)
        if (product->GetName() == productId) return product;
    return nullptr;
}

ProductList BillingService::GetProductsByProperty(const std::string& property, const std::string& value) {
    ProductList found;
    if (!IsReady()) return found;
    for (const auto& product : iapProducts_) {
        const auto* properties = product->GetProperties();
        if (!properties) continue;
        auto it = properties->find(property);
        if (it != properties->end() && it->second == value) found.push_back(product);
    }
    return found;
}

// Unwraps the SDK's product. An unknown name, a service not ready and an object that is not a
// BillingProduct all give null, as the cast passes null through.
std::shared_ptr<SdkProduct> BillingService::StoreProductOf(const std::string& productId) {
    auto product = std::dynamic_pointer_cast<BillingProduct>(GetProduct(productId));
    return product ? product->Product() : nullptr;
}

std::optional<std::string> BillingService::GetLocalizedProductPriceString(const std::string& productId) {
    auto product = StoreProductOf(productId);
    if (!product || !product->Price) return std::nullopt;
    return product->Price->LocalizedPrice;
}

std::optional<std::string> BillingService::GetLocalizedCurrencyCode(const std::string& productId) {
    auto product = StoreProductOf(productId);
    if (!product || !product->Price) return std::nullopt;
    return product->Price->CurrencyCode;
}

// Divided as double and narrowed last: 1,990,000 gives about 1.99. An unknown product, one without
// a price and one priced at 0 all give 0.
float BillingService::GetLocalizedProductPrice(const std::string& productId) {
    auto product = StoreProductOf(productId);
    if (!product || !product->Price) return 0.0f;
    return static_cast<float>(static_cast<double>(product->Price->PriceAmountMicros) / 1e6);
}

// Cleared first, so the early returns leave an empty symbol and not the caller's old text.
bool BillingService::TryGetLocalizedCurrencySymbol(const std::string& productId, std::string& isoCurrencySymbol) {
    isoCurrencySymbol.clear();
    if (!IsReady()) return false;
    auto product = StoreProductOf(productId);
    if (!product || !product->Price) return false;
    return CurrencyTools::TryGetCurrencySymbol(product->Price->CurrencyCode, isoCurrencySymbol);
}

std::optional<KorvelSubscriptionInfo> BillingService::GetSubscriptionInfo(const std::string& productId) {
    if (!IsReady() || !subscriptionInfos_) return std::nullopt;
    for (const auto& info : *subscriptionInfos_)
        if (info.virtualProductName == productId) return info;
    return std::nullopt;
}

// Does not ask IsReady, because OnBillingInitialized calls it before setting the service ready;
// such a test would switch VIP off at that point.
bool BillingService::HasActiveSubscription() {
    if (!subscriptionInfos_) return false;
    return std::any_of(subscriptionInfos_->begin(), subscriptionInfos_->end(),
                       [](const KorvelSubscriptionInfo& info) { return info.isSubscribed; });
}

// No value means the service cannot answer now, while an empty list means it has no rows.
// Subscriptions are not among the rows.
std::optional<std::vector<PurchaseHistory>> BillingService::GetPurchaseHistory(bool includeUsedConsumables) {
    if (!IsReady() || !billing_) return std::nullopt;
    std::vector<PurchaseHistory> rows;
    for (const auto& c : billing_->GetConsumables())
        rows.push_back(PurchaseHistory::Of(c));
    for (const auto& n : billing_->GetNonConsumables())
        rows.push_back(PurchaseHistory::Of(n));
    if (includeUsedConsumables)
        for (const auto& c : billing_->GetUsedConsumables())
            rows.push_back(PurchaseHistory::Of(c));
    return rows;
}

// Used consumables are left out, so a product bought once and consumed counts as not purchased. A
// service that is not ready also answers false.
bool BillingService::DidPurchasedItem(const std::string& virtualProductName) {
    auto history = GetPurchaseHistory(false);
    if (!history) return false;
    return std::any_of(history->begin(), history->end(),
                       [&](const PurchaseHistory& row) { return row.VirtualProductName == virtualProductName; });
}

bool BillingService::DidPurchasedItem(const std::shared_ptr<IBillingProduct>& product) {
    if (!product || product->GetName().empty()) return false;
    return DidPurchasedItem(product->GetName());
}

} // namespace framework::billing
