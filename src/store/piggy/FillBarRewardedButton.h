#pragma once
// One of the piggy bank's two fill-bar steps: a rewarded video that sets the bank to the purchase
// threshold (step 0) or to the cap (step 1). Step 1 waits for step 0; a step whose goal is reached
// hides itself; a tap out of order explains that the previous reward comes first.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "foundation/config/PiggyBankSettings.h"
#include "ui/buttons/BaseButton.h"

namespace core {
class SignalBus;
}
namespace economy {
class CurrencyScriptable;
}
namespace foundation {
class StandardSetupConfigs;
}
namespace framework::ads {
class IAdProvider;
}
namespace ui {
class FeedbackService;
}

namespace store {

class FillBarRewardedButton : public ui::BaseButton {
public:
    static constexpr const char* PlacementPrefix = "RewardVideo.PiggyBankStep";
    static constexpr const char* ClaimPreviousKey = "claim-previous-reward";

    std::int32_t order = 0;

    void Construct(core::Optional<foundation::StandardSetupConfigs> configs, core::Optional<core::SignalBus> signalBus,
                   core::Optional<framework::ads::IAdProvider> ads, core::Optional<ui::FeedbackService> feedback,
                   std::shared_ptr<core::DiContainer> container);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

    const std::string& RewardedPlacementId() const { return rewardedPlacementId_; }
    std::int32_t GainGemCount() const { return gainGemCount_; }
    bool Interactable() const { return interactable_; }
    void SetButtonSettings();
    core::Task<bool> OnClickedRewardedFillBar();

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<framework::ads::IAdProvider> ads_;
    std::shared_ptr<ui::FeedbackService> feedback_;
    std::shared_ptr<economy::CurrencyScriptable> piggyGemCurrency;
    foundation::PiggyBankSettings _piggyBankSettings;
    std::string rewardedPlacementId_ = PlacementPrefix;
    std::int32_t gainGemCount_ = 0;
    bool interactable_ = false;
    bool started_ = false;
    bool busy_ = false;
};

} // namespace store
