#pragma once
// The player's booster stocks, hints and gems as the level's boosters and hint buttons spend them, the
// boosters' settings (read from the game configuration at each call, defaults when missing) and the
// store path. It is the hint key's purse too.
#include <cstdint>
#include <memory>
#include <string>

#include "board/BoosterType.h"
#include "board/boosters/BoosterData.h"
#include "board/keyboard/HintPurse.h"
#include "boosters/BoosterPorts.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"

namespace board {
class TargetWordDemonstrator;
}
namespace economy {
class CurrencyScriptable;
class InventoryService;
} // namespace economy

namespace boosters {

class BoosterWallet : public board::IHintPurse {
public:
    using Inject = core::Deps<core::Optional<economy::InventoryService>, core::Optional<IBoosterStore>,
                              core::Optional<board::TargetWordDemonstrator>>;
    BoosterWallet(std::shared_ptr<economy::InventoryService> inventory, std::shared_ptr<IBoosterStore> store,
                  std::shared_ptr<board::TargetWordDemonstrator> targetRow);

    // The stock of a booster kind (the hint booster's is the hint count); null without an economy.
    economy::CurrencyScriptable* Currency(board::BoosterType type) const;
    economy::CurrencyScriptable* Gems() const;
    std::int32_t Count(board::BoosterType type) const;
    void Add(board::BoosterType type, double amount, const std::string& placement);
    // The booster's settings now; a record of the defaults when the configuration has none.
    std::shared_ptr<board::BoosterDataBase> Settings(board::BoosterType type) const;
    std::int32_t ArrowCount() const;

    // The hint key's purse.
    std::int32_t HintCount() const override { return Count(board::BoosterType::Hint); }
    std::int32_t GemCount() const override;
    std::int32_t OneHintPriceInGem() const override;
    void SpendHint(const std::string& placement) override { Add(board::BoosterType::Hint, -1, placement); }
    void SpendGems(std::int32_t amount, const std::string& placement) override;
    bool CanDeliverHint() const override;
    core::Event<>& HintCountChanged() override { return hintCountChanged_; }
    bool IsStoreVisible() const override { return store_ && store_->IsStoreVisible(); }
    core::Task<bool> ShowStore(board::BoosterType offer) override;

private:
    std::shared_ptr<economy::InventoryService> inventory_;
    std::shared_ptr<IBoosterStore> store_;
    std::shared_ptr<board::TargetWordDemonstrator> targetRow_;
    core::Event<> hintCountChanged_;
    core::Subscriptions hintSubscriptions_;
};

} // namespace boosters
