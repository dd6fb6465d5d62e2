#pragma once
// The common part of the five booster buttons of the level's booster panel: the unlock rule and the
// one-time initial grant, the look (lock overlay with the unlock level, count or price badge, grey
// while disabled), the refresh on a change of the booster's stock, and the use: spend one, else pay
// the gem price, else open the store and try again after its free-booster offer.
//
// Enabled means unlocked and the booster's own condition (CanAct): a change of the stock refreshes the
// look without waking a booster its own rule switched off, and a use never spends while the booster
// could deliver nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardSignals.h"
#include "board/boosters/BoosterData.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace board {
class TargetWordDemonstrator;
}
namespace engine {
class Button;
class Graphic;
class Material;
class Text;
} // namespace engine
namespace foundation {
class DataService;
class LocalizationService;
} // namespace foundation
namespace level {
class LevelService;
}
namespace ui {
class TooltipService;
}

namespace boosters {

class BoosterWallet;

class BoosterButtonBase : public engine::Component {
public:
    static constexpr float kGreyBlendSeconds = 0.25f;
    static constexpr float kRetryDelaySeconds = 0.1f;
    static constexpr const char* _disabledMaterialProperty = "_GreyscaleBlend";

    // Set by the template.
    engine::ObjectRef<engine::Button> boosterButton;
    engine::ObjectRef<engine::GameObject> boosterAmountPanel;
    engine::ObjectRef<engine::Text> boosterAmountText;
    engine::ObjectRef<engine::GameObject> gemAmountPanel;
    engine::ObjectRef<engine::Text> gemAmountText;
    engine::ObjectRef<engine::GameObject> lockedPanel;
    engine::ObjectRef<engine::Text> unlockLevelText;
    std::vector<engine::ObjectRef<engine::Graphic>> disabledImagesList; // every part that greys
    std::shared_ptr<engine::Material> disabledMaterial;
    board::BoosterType boosterType = board::BoosterType::Arrow;

    void Construct(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<BoosterWallet> wallet,
                   core::Optional<level::LevelService> levelService,
                   core::Optional<board::TargetWordDemonstrator> targetWordDemonstrator,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<ui::TooltipService> tooltipService);
    // Set-up, once after Construct: badges, click, the grey material, the look, then Init.
    void Initialize();

    board::BoosterType BoosterType() const { return boosterType; }
    bool IsCorrectBooster(board::BoosterType type) const { return type == boosterType; }
    bool IsUnlocked() const;
    bool IsEnabled() const { return isEnabled_; }
    bool IsClicked() const { return isClicked_; }
    bool IsWaitingForOffer() const { return static_cast<bool>(useAttempt_); }
    float GreyscaleBlend() const;
    std::int32_t Count() const;
    virtual const board::BoosterDataBase& GetBoosterData() const = 0;

    virtual void BoosterClicked();
    // The use, started by a tap or by the retry after the store; callBack gets whether it acted.
    void Use(std::function<void(bool)> callBack);
    virtual void SetEnabled(bool isEnabled);
    virtual void SetUnlocked(bool isUnlocked);
    void SetInteractable(bool isInteractable);
    virtual void UpdateCurrencyPanels(std::int32_t currentBoosterAmount);
    virtual void ShowUnlockMessage();
    // Look and enabled state from the stock, the unlock rule and the booster's own condition.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The booster's own condition for acting (beyond being unlocked).
    virtual bool CanAct() const { return true; }
    // The one-time grant of the settings' initial value.
    virtual void Init();
    virtual const char* Placement() const = 0;
    virtual std::shared_ptr<const board::BoosterSpecific> Payload() const { return nullptr; }
    // After the check for the store: pays (one of the stock, else the gem price) and acts.
    virtual void PayAndAct(bool withCount, std::function<void(bool)> callBack);
    virtual void OnBoosterUseAttempted(const board::BoosterUseAttemptSignal& signal);
    // The tooltip's preferred side: left for hint, arrow and skip, right for hammer and target.
    virtual bool TooltipOnRight() const { return false; }
    void SetTargetWordIfEmpty();
    void Pay(bool withCount);
    core::Task<void> TryShowStorePopup(std::function<void(bool)> callBack);
    void DelayedCall(float seconds, std::function<void()> callBack);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<BoosterWallet> wallet_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator_;
    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<ui::TooltipService> tooltipService_;
    bool isClicked_ = false;

private:
    std::shared_ptr<engine::Material> clonedDisabledMaterial_;
    bool isEnabled_ = false;
    bool initialized_ = false;
    core::Subscription useAttempt_;
};

// A booster button over its own settings record, read once when it is made.
template <typename TData> class BoosterBase : public BoosterButtonBase {
public:
    void SetBoosterData(TData data) { data_ = std::move(data); }
    const board::BoosterDataBase& GetBoosterData() const override { return data_; }
    const TData& Data() const { return data_; }

private:
    TData data_;
};

} // namespace boosters
