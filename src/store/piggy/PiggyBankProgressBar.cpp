/*
 * Turns the bank's balance into a fill amount and redraws it when a fill step or the rewarded
 * top-up is signalled. Start loads the settings, places the marker and sets the first fill at
 * once; later signals animate it. The signals carry no amount that is used here, so the balance
 * must be up to date before they are fired.
 */
#include "store/piggy/PiggyBankProgressBar.h"

#include <algorithm>
#include <string>

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/config/StandardSetupConfigs.h"

namespace store {

void PiggyBankProgressBar::Construct(core::Optional<foundation::StandardSetupConfigs> configs,
                                     core::Optional<core::SignalBus> signalBus,
                                     std::shared_ptr<core::DiContainer> container) {
    configs_ = configs.Ptr();
    signalBus_ = signalBus.Ptr();
    if (container) piggyGemCurrency = container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::PiggyBankID);
}

void PiggyBankProgressBar::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

// With a cap of 1000, a balance of 250 gives 0.25, but a bar already at 0.4 stays at 0.4. A cap of
// zero or less skips the division and keeps the fill shown.
float PiggyBankProgressBar::TargetFill() const {
    const double balance = piggyGemCurrency ? piggyGemCurrency->Currency() : 0.0;
    const float now = fillBar ? fillBar->fillAmount() : 0.0f;
    const float fill = piggyBankSettings.maxGemToCap > 0
        ? static_cast<float>(std::clamp(balance / piggyBankSettings.maxGemToCap, 0.0, 1.0))
        : 0.0f;
    return std::max(now, fill);
}

void PiggyBankProgressBar::Fill(bool withTween) {
    auto* bar = fillBar.Get();
    if (!bar) return;
    const float target = TargetFill();
    // Killed for both branches: a tween still running would overwrite the instant fill or compete
    // with the new one. The new tween starts from the fill on screen, even halfway through the old
    // one.
    engine::Tween::Kill(engine::TweenId(this));
    if (!withTween) {
        bar->setFillAmount(target);
        return;
    }
    engine::ObjectRef<engine::Image> image(bar);
    const float from = bar->fillAmount();
    engine::Tween::To([from] { return from; }, [image](float v) {
        if (image) image->setFillAmount(v);
    }, target, kFillSeconds).SetId(engine::TweenId(this));
}

void PiggyBankProgressBar::Start() {
    started_ = true;
    if (configs_) piggyBankSettings = configs_->Data()->PiggyBankSettings();
    if (auto* marker = purchasableVisual.Get(); marker && rectTransform && piggyBankSettings.maxGemToCap > 0) {
        const float width = rectTransform->rect().width;
        const auto p = marker->anchoredPosition();
        // The marker's x is its share of the bar's width: 700 wide with a threshold of 200 and a
        // cap of 1000 gives 140. This needs the marker anchored to the bar's left edge.
        marker->setAnchoredPosition(
            {width * static_cast<float>(piggyBankSettings.minGemAmountToPurchase) / piggyBankSettings.maxGemToCap, p.y});
    }
    if (auto* cap = capAmountTMP.Get()) cap->setText(std::to_string(piggyBankSettings.maxGemToCap));
    if (auto* buy = purchasableAmountTMP.Get()) buy->setText(std::to_string(piggyBankSettings.minGemAmountToPurchase));
    Fill(false);
    // OnEnable does nothing until started_ is set, so the first subscription is made from here.
    // Later enables subscribe by themselves.
    OnEnable();
}

void PiggyBankProgressBar::OnEnable() {
    if (!started_ || !signalBus_) return;
    engine::ObjectRef<PiggyBankProgressBar> self(this);
    KeepWhileEnabled(signalBus_->Subscribe<economy::FillRewardedPressedSignal>([self](const auto&) {
        if (self) self->Fill(true);
    }));
    KeepWhileEnabled(signalBus_->Subscribe<economy::RewardPiggyGemButtonPressedSignal>([self](const auto&) {
        if (self) self->Fill(true);
    }));
}

} // namespace store
