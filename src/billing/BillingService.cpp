#include "billing/BillingService.h"

namespace framework::billing {

BillingService::BillingService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag) {}

// ---- life cycle

core::Task<void> BillingService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    if (IsOfflineMode()) {
        LogWarning("Skipping billing initialization - offline mode not supported");
        co_return;
    }
    co_await InitializeBillingAsync();
}

core::Task<void> BillingService::InitializeBillingAsync() {
    if (IsReady()) {
        Log("Billing service is already initialized");
        co_return;
    }
    Log("Starting billing service initialization");
    // No store here: the catalog is empty and nothing is owned.
    products_.clear();
    SetIsReady(true);
    ProcessInitPurchase();
    Log("Billing service initialization completed successfully");
}

core::Task<void> BillingService::OnConnectionRestored() {
    Log("Connection restored - reinitializing billing service");
    InitializeBillingAsync().Forget();
    return core::Tasks::CompletedTask();
}

void BillingService::Dispose() {
    Log("Disposing billing service");
    SetIsReady(false);
    BaseService::Dispose();
}

void BillingService::ProcessInitPurchase() {
    auto pending = std::move(initialPurchases_);
    initialPurchases_.clear();
    for (const auto& data : pending)
        onPurchaseComplete_.Invoke(data, true);
}

// ---- purchases

void BillingService::BuyProduct(const std::string& productId, const std::optional<PurchaseProperties>&,
                                bool) {
    if (!IsReady()) return;
    // Only an unknown product can be asked for: without a store the catalog is empty.
    if (GetProduct(productId)) return;
    PurchaseData data;
    data.status = KorvelPurchaseStatus::Failed;
    data.name = productId;
    onPurchaseFailure_.Invoke(data);
}

void BillingService::BuyProduct(const std::shared_ptr<IBillingProduct>& product,
                                const std::optional<PurchaseProperties>& purchaseProperties,
                                bool consumeInstantly) {
    BuyProduct(product ? product->GetName() : std::string(), purchaseProperties, consumeInstantly);
}

void BillingService::RestorePurchases(std::function<void(bool)> onCompleted) {
    if (!IsReady()) return;
    if (onCompleted) onCompleted(true);
}

core::Task<void> BillingService::RefreshCatalog() {
    if (!IsReady()) return core::Tasks::CompletedTask();
    Log("Catalog Refreshed!");
    onCatalogRefresh_.Invoke();
    return core::Tasks::CompletedTask();
}

bool BillingService::DidPurchasedItem(const std::string&) {
    return false;
}

bool BillingService::DidPurchasedItem(const std::shared_ptr<IBillingProduct>& product) {
    if (!product || product->GetName().empty()) return false;
    return DidPurchasedItem(product->GetName());
}

// ---- catalog

std::shared_ptr<IBillingProduct> BillingService::GetProduct(const std::string& productId) {
    if (!IsReady()) return nullptr;
    for (const auto& product : products_)
        if (product->GetName() == productId) return product;
    return nullptr;
}

ProductList BillingService::GetProductsByProperty(const std::string& property, const std::string& value) {
    ProductList found;
    if (!IsReady()) return found;
    for (const auto& product : products_) {
        const auto* properties = product->GetProperties();
        if (!properties) continue;
        auto it = properties->find(property);
        if (it != properties->end() && it->second == value) found.push_back(product);
    }
    return found;
}

std::optional<std::string> BillingService::GetLocalizedProductPriceString(const std::string& productId) {
    auto product = GetProduct(productId);
    if (!product) return std::nullopt;
    return product->GetLocalizedProductPriceString();
}

std::optional<std::string> BillingService::GetLocalizedCurrencyCode(const std::string&) {
    return std::nullopt;
}

float BillingService::GetLocalizedProductPrice(const std::string& productId) {
    auto product = GetProduct(productId);
    return product ? product->GetPrice() : 0.0f;
}

bool BillingService::TryGetLocalizedCurrencySymbol(const std::string&, std::string& isoCurrencySymbol) {
    isoCurrencySymbol.clear();
    return false;
}

} // namespace framework::billing
