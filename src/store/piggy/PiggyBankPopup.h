#pragma once
// The piggy bank popup: the saved gems with the bar to the cap, the buy button (only while the bank
// can be bought), the rewarded top-up to the cap and the two fill-bar steps, and a "no thanks" that
// comes after 2 s. A completed purchase gives way to the panel that breaks the pig; the popup closes
// when that panel goes.
#include <memory>
#include <string>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/PiggyBankSettings.h"
#include "ui/popups/BasePopup.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
namespace economy {
class CurrencyScriptable;
}
namespace foundation {
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation
namespace framework::ads {
class IAdProvider;
}
namespace ui {
class BasePanel;
class DefaultButton;
} // namespace ui

namespace store {

class FillBarRewardedButton;
class PiggyBankOpenPanel;
class PurchasePiggyBankButton;

class PiggyBankPopup : public ui::BasePopup {
public:
    static constexpr const char* RewardedPlacementId = "RewardVideo.PiggyBankTopUp";
    static constexpr float kCloseControlsDelay = 2;

    // Set by the template.
    engine::ObjectRef<PurchasePiggyBankButton> piggyBankButton;
    engine::ObjectRef<ui::DefaultButton> rewardButton;
    std::vector<engine::ObjectRef<FillBarRewardedButton>> stepFillRewardButtons;
    engine::ObjectRef<ui::DefaultButton> noThanksButton;
    engine::ObjectRef<ui::BasePanel> mainContentExtension;
    engine::ObjectRef<PiggyBankOpenPanel> openPanel;
    engine::ObjectRef<engine::Text> currentCurrencyTMP;
    engine::ObjectRef<engine::GameObject> inactiveButton;
    engine::ObjectRef<engine::Text> infoTitleTMP;
    std::vector<std::string> infoDefinition; // empty, purchasable, full
    engine::ObjectRef<engine::Image> piggyIcon;
    std::shared_ptr<engine::Sprite> emptyPiggy, purchasablePiggy, fullPiggy;

    void Construct(core::Optional<foundation::StandardSetupConfigs> configs, core::Optional<core::SignalBus> signalBus,
                   core::Optional<framework::ads::IAdProvider> ads,
                   core::Optional<foundation::LocalizationService> localization,
                   std::shared_ptr<core::DiContainer> container);

    bool IsPurchasable() const;
    bool IsFull() const;
    void CheckPiggyCondition();
    void OnPurchaseCompleted(bool isSuccessful);
    void OnClickedRewardPiggyGem();
    void SetCloseButtonStates(bool isActive);
    void SetRewardedButtonActive(bool isActive);
    void SetFillRewardedButtonsActive(bool isActive);
    bool CloseControlsOn() const { return closeControls_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    // Closes only while the close controls are on and the pig is not being broken.
    void OnBackgroundTap() override;
    void Initialize() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PostAppear() override;
    void PreDisappear() override;
    void OnDestroy() override;

private:
    double Balance() const;
    std::string Localized(const std::string& key) const;
    core::Task<void> TopUp();
    void CloseControlsLater();

    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<framework::ads::IAdProvider> ads_;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    std::shared_ptr<economy::CurrencyScriptable> piggyGemCurrency;
    std::shared_ptr<economy::CurrencyScriptable> gemCurrency;
    foundation::PiggyBankSettings piggyBankSettings;
    std::shared_ptr<core::IDisposable> openPanelWatch_;
    bool closeControls_ = false;
    bool started_ = false;
    bool bought_ = false;
};

} // namespace store
