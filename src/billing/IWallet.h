#pragma once
// The player's stock of bought consumables as the backend keeps it, and the items credited on this
// device after a consumption or a web-shop purchase ("platform-independent" balances, held in memory
// only). The operations that reach the backend run one at a time; a failure of the store SDK reaches
// the caller as a BillingException.
//
// The credited balances are billing's own record of what it handed out; they are not the game's
// currencies, which the game grants itself when a purchase is reported.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"
#include "core/tasks/Task.h"

namespace framework::billing {

using ItemMap = std::map<std::string, std::uint32_t>;

class IWallet {
public:
    virtual ~IWallet() = default;

    // Consumes the first owned consumable of that product; nothing when there is none or the SDK failed.
    virtual core::Task<std::optional<ItemMap>> Consume(std::string virtualProductName) = 0;
    virtual core::Task<ItemMap> Consume(std::string item, std::uint32_t count) = 0;
    virtual core::Task<ItemMap> GetInventorySafe() = 0;
    // What owned consumables have left, plus the credited balances.
    virtual ItemMap GetInventory() = 0;
    virtual core::Task<ItemMap> GetConsumedItemsSafe() = 0;
    virtual ItemMap GetConsumedItems() = 0;
    virtual core::Task<void> RefreshPurchases() = 0;
    virtual core::Task<void> RefreshCatalog() = 0;
    virtual const std::vector<Sondel::BillingTypes::Subscription>& GetSubscriptions() const = 0;
    virtual const std::vector<Sondel::BillingTypes::Consumable>& GetConsumables() const = 0;
    virtual const std::vector<Sondel::BillingTypes::Consumable>& GetUsedConsumables() const = 0;
    virtual const std::vector<Sondel::BillingTypes::NonConsumable>& GetNonConsumables() const = 0;
    virtual void CreditPlatformIndependentItems(const std::optional<ItemMap>& itemsToCredit) = 0;
};

} // namespace framework::billing
