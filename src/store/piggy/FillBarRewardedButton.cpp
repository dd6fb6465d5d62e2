/*
 * Turns a watched ad into a top-up of the piggy bank to a fixed goal. Start works out the
 * placement and the goal, and SetButtonSettings derives from the balance whether the step is
 * hidden, waiting or open. A tap on an open step runs OnClickedRewardedFillBar, which adds what is
 * missing and then fires FillRewardedPressedSignal. The enabled steps listen to that signal and
 * derive their state again, which is how step 0 opens step 1.
 */
#include "store/piggy/FillBarRewardedButton.h"

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "store/piggy/PiggyBank.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace store {

void FillBarRewardedButton::Construct(core::Optional<foundation::StandardSetupConfigs> configs,
                                      core::Optional<core::SignalBus> signalBus,
                                      core::Optional<framework::ads::IAdProvider> ads,
                                      core::Optional<ui::FeedbackService> feedback,
                                      std::shared_ptr<core::DiContainer> container) {
    configs_ = configs.Ptr();
    signalBus_ = signalBus.Ptr();
    ads_ = ads.Ptr();
    feedback_ = feedback.Ptr();
    if (container) piggyGemCurrency = container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::PiggyBankID);
}

void FillBarRewardedButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void FillBarRewardedButton::Start() {
    started_ = true;
    // Step 1, for example, uses "RewardVideo.PiggyBankStep1".
    rewardedPlacementId_ = std::string(PlacementPrefix) + std::to_string(order);
    if (configs_) _piggyBankSettings = configs_->Data()->PiggyBankSettings();
    // This is the balance to reach, not the amount to add.
    gainGemCount_ = FillBarGain(order, _piggyBankSettings);
    SetButtonSettings();
    OnEnable();
}

void FillBarRewardedButton::OnEnable() {
    BaseButton::OnEnable();
    // An enable that comes before Start does not subscribe, because the goal and settings are not
    // ready; Start calls OnEnable again once they are.
    if (!started_ || !signalBus_) return;
    engine::ObjectRef<FillBarRewardedButton> self(this);
    KeepWhileEnabled(signalBus_->Subscribe<economy::FillRewardedPressedSignal>([self](const auto&) {
        if (self) self->SetButtonSettings();
    }));
}

void FillBarRewardedButton::SetButtonSettings() {
    const double balance = piggyGemCurrency ? piggyGemCurrency->Currency() : 0.0;
    const auto state = PiggyBankStateOf(balance, _piggyBankSettings);
    const bool purchasable = state != PiggyBankState::Empty;
    // With a threshold of 300 and a cap of 500, a balance of 100 shows step 0 open and step 1
    // waiting; 300 hides step 0 and opens step 1; 500 hides both.
    if ((order == 0 && purchasable) || (order != 0 && state == PiggyBankState::Full)) {
        gameObject().SetActive(false);
        return;
    }
    interactable_ = order == 0 || (order == 1 && purchasable);
}

void FillBarRewardedButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    if (!interactable_) {
        if (feedback_)
            if (auto* toast = feedback_->Create<ui::ToastFeedback>(true)) toast->SetText(ClaimPreviousKey).Appear();
        return;
    }
    // Keeps a second tap from starting another ad while one is showing.
    if (busy_) return;
    OnClickedRewardedFillBar().Forget();
    BaseButton::OnPointerClick(eventData);
}

core::Task<bool> FillBarRewardedButton::OnClickedRewardedFillBar() {
    engine::ObjectRef<FillBarRewardedButton> self(this);
    auto ads = ads_;
    if (!ads) co_return false;
    busy_ = true;
    auto shown = ads->ShowRewarded(rewardedPlacementId_, core::Json::object());
    const bool completed = co_await shown;
    if (!self) co_return false;
    busy_ = false;
    if (!completed) co_return false;
    if (piggyGemCurrency) {
        // The balance is read after the ad, so gems that arrived meanwhile are counted: a goal of
        // 500 and a balance of 320 add 180. A bank already at or above the goal is not lowered.
        const double change = gainGemCount_ - piggyGemCurrency->Currency();
        if (change > 0) piggyGemCurrency->AddCurrency(change, transform());
    }
    // Fired after the gems are added, because the listening steps read the balance.
    if (signalBus_) signalBus_->TryFire(economy::FillRewardedPressedSignal{order});
    co_return true;
}

} // namespace store
