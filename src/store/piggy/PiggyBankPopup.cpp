/*
 * Ties the saved balance to what the popup shows and to the ways out of it. Construct stores the
 * services, Initialize and Start each take the settings from the config, and CheckPiggyCondition
 * redraws text, sprite and buy button from the current balance. A single tween, tagged with the
 * popup's own address, delays the close controls. That tween must be killed before any step that
 * has to keep those controls off. After a successful purchase bought_ blocks both ways of closing
 * by hand, and the popup follows the open panel instead.
 */
#include "store/piggy/PiggyBankPopup.h"

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocalizationService.h"
#include "store/piggy/FillBarRewardedButton.h"
#include "store/piggy/PiggyBank.h"
#include "store/piggy/PiggyBankOpenPanel.h"
#include "store/piggy/PurchasePiggyBankButton.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"

namespace store {

void PiggyBankPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void PiggyBankPopup::Construct(core::Optional<foundation::StandardSetupConfigs> configs,
                               core::Optional<core::SignalBus> signalBus, core::Optional<framework::ads::IAdProvider> ads,
                               core::Optional<foundation::LocalizationService> localization,
                               std::shared_ptr<core::DiContainer> container) {
    configs_ = configs.Ptr();
    _signalBus = signalBus.Ptr();
    ads_ = ads.Ptr();
    _localizationService = localization.Ptr();
    if (container) {
        // Both currencies have the same type, so the id is what tells the bank from the gems.
        piggyGemCurrency = container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::PiggyBankID);
        gemCurrency = container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
    }
}

// Without a localization service the key itself is shown.
std::string PiggyBankPopup::Localized(const std::string& key) const {
    return _localizationService ? _localizationService->GetLocalizedString(key, "UI") : key;
}

double PiggyBankPopup::Balance() const {
    return piggyGemCurrency ? piggyGemCurrency->Currency() : 0.0;
}

// A full bank counts as purchasable too, so this is true for every state but Empty.
bool PiggyBankPopup::IsPurchasable() const {
    return PiggyBankStateOf(Balance(), piggyBankSettings) != PiggyBankState::Empty;
}

bool PiggyBankPopup::IsFull() const {
    return PiggyBankStateOf(Balance(), piggyBankSettings) == PiggyBankState::Full;
}

void PiggyBankPopup::OnBackgroundTap() {
    if (closeControls_ && !bought_) BasePopup::OnBackgroundTap();
}

// The close controls start off here and come on only when the tween begun in PostAppear completes.
// The click handlers hold an ObjectRef instead of a bare this, so a click that comes after the
// popup is gone does nothing.
void PiggyBankPopup::Initialize() {
    BasePopup::Initialize();
    if (configs_) piggyBankSettings = configs_->Data()->PiggyBankSettings();
    SetCloseButtonStates(false);
    if (IsFull()) {
        SetFillRewardedButtonsActive(false);
        SetRewardedButtonActive(false);
    }
    if (!piggyBankSettings.isTopUpButtonActive) {
        SetRewardedButtonActive(false);
        if (auto* info = infoTitleTMP.Get()) info->gameObject().SetActive(true);
    }
    if (!piggyBankSettings.isFillBarButtonsActive) SetFillRewardedButtonsActive(false);
    engine::ObjectRef<PiggyBankPopup> self(this);
    if (auto* button = rewardButton.Get())
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self) self->OnClickedRewardPiggyGem();
        }));
    if (auto* button = noThanksButton.Get())
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self && self->closeControls_ && !self->bought_) self->Disappear();
        }));
}

void PiggyBankPopup::OnEnable() {
    BasePopup::OnEnable();
    engine::ObjectRef<PiggyBankPopup> self(this);
    if (_signalBus)
        KeepWhileEnabled(_signalBus->Subscribe<economy::FillRewardedPressedSignal>(
            [self](const economy::FillRewardedPressedSignal& signal) {
                if (!self) return;
                auto* icon = self->piggyIcon.Get();
                if (icon) icon->setSprite(signal.Order == 0 ? self->purchasablePiggy : self->fullPiggy);
                self->CheckPiggyCondition();
            }));
    if (auto* button = piggyBankButton.Get())
        KeepWhileEnabled(button->OnPurchaseCompletedEvent.Add([self](bool ok) {
            if (self) self->OnPurchaseCompleted(ok);
        }));
    // The open panel stays inactive until a purchase. Once it starts to disappear it takes the
    // popup with it. This watch is not handed to KeepWhileEnabled, so OnDisable and OnDestroy
    // dispose of it themselves.
    if (auto* panel = openPanel.Get()) {
        openPanelWatch_ = panel->OnUIStateChanged().Subscribe([self](const ui::UIState& state) {
            if (self && state == ui::UIState::IsDisappearing) self->Disappear();
        });
        panel->gameObject().SetActive(false);
    }
}

void PiggyBankPopup::OnDisable() {
    if (openPanelWatch_) openPanelWatch_->Dispose();
    openPanelWatch_.reset();
}

void PiggyBankPopup::OnDestroy() {
    engine::Tween::Kill(engine::TweenId(this));
    if (openPanelWatch_) openPanelWatch_->Dispose();
    BasePopup::OnDestroy();
}

void PiggyBankPopup::Start() {
    started_ = true;
    if (configs_) piggyBankSettings = configs_->Data()->PiggyBankSettings();
    CheckPiggyCondition();
}

// The looks are laid over each other: empty first, then purchasable, then full. A full bank passes
// both tests and ends with text 2 and the full pig, so the order of the two blocks matters.
void PiggyBankPopup::CheckPiggyCondition() {
    // The cast drops any fraction: a balance of 149.7 is shown as 149.
    if (auto* text = currentCurrencyTMP.Get()) text->setText(fmt::format("{}", static_cast<long long>(Balance())));
    auto* icon = piggyIcon.Get();
    if (icon) icon->setSprite(emptyPiggy);
    if (auto* button = piggyBankButton.Get()) button->SetPurchasable(IsPurchasable());
    auto info = [this](std::size_t i) {
        if (auto* title = infoTitleTMP.Get(); title && i < infoDefinition.size()) title->setText(Localized(infoDefinition[i]));
    };
    info(0);
    if (IsPurchasable()) {
        if (auto* inactive = inactiveButton.Get()) inactive->SetActive(false);
        info(1);
        if (icon) icon->setSprite(purchasablePiggy);
    }
    if (IsFull()) {
        if (auto* inactive = inactiveButton.Get()) inactive->SetActive(false);
        info(2);
        if (icon) icon->setSprite(fullPiggy);
    }
}

// Keeps the flag, the background button and the "no thanks" button in step. The tap handlers test
// the flag, so change the three together through this method.
void PiggyBankPopup::SetCloseButtonStates(bool isActive) {
    closeControls_ = isActive;
    if (auto* button = backgroundButton.Get()) button->setInteractable(isActive);
    if (auto* button = noThanksButton.Get()) button->gameObject().SetActive(isActive);
}

void PiggyBankPopup::SetRewardedButtonActive(bool isActive) {
    if (auto* button = rewardButton.Get()) button->gameObject().SetActive(isActive);
}

void PiggyBankPopup::SetFillRewardedButtonsActive(bool isActive) {
    for (auto& button : stepFillRewardButtons)
        if (button) button->gameObject().SetActive(isActive);
}

// Scaling to the scale it already has changes nothing on screen; the tween serves as a timer.
// Killing the earlier one first restarts the wait, so an old timer cannot bring the controls on
// too early.
void PiggyBankPopup::CloseControlsLater() {
    engine::ObjectRef<PiggyBankPopup> self(this);
    engine::Tween::Kill(engine::TweenId(this));
    engine::DOScale(transform(), transform().localScale(), kCloseControlsDelay)
        .SetId(engine::TweenId(this))
        .OnComplete([self] {
            if (self) self->SetCloseButtonStates(true);
        });
}

void PiggyBankPopup::PostAppear() {
    BasePopup::PostAppear();
    CloseControlsLater();
}

void PiggyBankPopup::PreDisappear() {
    // Stops the timer so that the controls do not come on while the popup is closing.
    engine::Tween::Kill(engine::TweenId(this));
    BasePopup::PreDisappear();
}

// A failed purchase leaves everything as it was. On success the timer has to be killed as well, or
// it would turn the close controls back on while the pig is being broken.
void PiggyBankPopup::OnPurchaseCompleted(bool isSuccessful) {
    if (!isSuccessful) return;
    core::Log::Info("Piggy bank bought: break the pig");
    bought_ = true;
    SetCloseButtonStates(false);
    engine::Tween::Kill(engine::TweenId(this));
    if (auto* content = mainContentExtension.Get()) content->Disappear();
    if (auto* button = backgroundButton.Get()) button->setInteractable(false);
    if (auto* panel = openPanel.Get()) {
        // The panel gets its currencies before it is activated, so they are already set when its
        // appearing code runs.
        panel->gemCurrency = gemCurrency;
        panel->piggyGemCurrency = piggyGemCurrency;
        panel->gameObject().SetActive(true);
        panel->Appear();
    }
}

void PiggyBankPopup::OnClickedRewardPiggyGem() {
    TopUp().Forget();
}

// The popup can be destroyed while the ad runs, so self is tested after the await before any
// member is touched. An ad that is not completed changes nothing.
core::Task<void> PiggyBankPopup::TopUp() {
    engine::ObjectRef<PiggyBankPopup> self(this);
    auto ads = ads_;
    if (!ads) co_return;
    auto shown = ads->ShowRewarded(RewardedPlacementId, core::Json::object());
    const bool completed = co_await shown;
    if (!self || !completed) co_return;
    if (piggyGemCurrency) {
        // The gap is measured after the ad, from the balance at that moment: with a cap of 1000
        // and 350 saved, 650 is added. A bank at or over the cap gets nothing.
        const double change = piggyBankSettings.maxGemToCap - Balance();
        auto* from = rewardButton.Get();
        if (change > 0 && from) piggyGemCurrency->AddCurrency(change, from->transform());
        else if (change > 0) piggyGemCurrency->AddCurrency(change);
    }
    // Fired after the gems are added, because the progress bar works out its new fill from the
    // balance when it hears this.
    if (_signalBus) _signalBus->TryFire(economy::RewardPiggyGemButtonPressedSignal{});
    SetRewardedButtonActive(false);
    // The top-up hides the close controls again and starts a new full wait for them.
    SetCloseButtonStates(false);
    CheckPiggyCondition();
    CloseControlsLater();
}

} // namespace store
