/*
 * Fronts a store billing adapter with the IWallet interface, both in coroutine form and as direct
 * getters. A Wallet is built from an adapter and an exception handler and holds one pointer to a
 * Shared state, whose layout is kept out of the header. WalletFactory keeps the same two
 * dependencies and passes them to each wallet it makes.
 */
#pragma once
// The consumable wallet over one store billing adapter.
#include <memory>

#include "billing/BillingExceptionHandler.h"
#include "billing/IBillingAdapter.h"
#include "billing/IWallet.h"

namespace framework::billing {

class Wallet final : public IWallet {
public:
    static constexpr const char* TAG = "Wallet";

    Wallet(std::shared_ptr<IBillingAdapter> billing, std::shared_ptr<IBillingExceptionHandler> exceptionHandler);

    core::Task<std::optional<ItemMap>> Consume(std::string virtualProductName) override;
    core::Task<ItemMap> Consume(std::string item, std::uint32_t count) override;
    core::Task<ItemMap> GetInventorySafe() override;
    ItemMap GetInventory() override;
    core::Task<ItemMap> GetConsumedItemsSafe() override;
    ItemMap GetConsumedItems() override;
    core::Task<void> RefreshPurchases() override;
    core::Task<void> RefreshCatalog() override;
    const std::vector<Sondel::BillingTypes::Subscription>& GetSubscriptions() const override;
    const std::vector<Sondel::BillingTypes::Consumable>& GetConsumables() const override;
    const std::vector<Sondel::BillingTypes::Consumable>& GetUsedConsumables() const override;
    const std::vector<Sondel::BillingTypes::NonConsumable>& GetNonConsumables() const override;
    void CreditPlatformIndependentItems(const std::optional<ItemMap>& itemsToCredit) override;

    struct Shared;

private:
    // Held by shared_ptr, which needs no complete type here and lets a copy held elsewhere keep
    // the state alive after the Wallet is gone.
    std::shared_ptr<Shared> shared_;
};

class WalletFactory {
public:
    WalletFactory(std::shared_ptr<IBillingAdapter> billing, std::shared_ptr<IBillingExceptionHandler> exceptionHandler)
        : billing_(std::move(billing)), exceptionHandler_(std::move(exceptionHandler)) {}
    // Two calls give two separate wallets on the same adapter and handler.
    std::shared_ptr<IWallet> Create() const { return std::make_shared<Wallet>(billing_, exceptionHandler_); }

private:
    std::shared_ptr<IBillingAdapter> billing_;
    std::shared_ptr<IBillingExceptionHandler> exceptionHandler_;
};

} // namespace framework::billing
