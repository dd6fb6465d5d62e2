/*
 * Carries a booster button from set-up through a tap to the paid activation. Construct stores the
 * services, and Initialize builds the look, then tries the first grant. A tap goes from
 * BoosterClicked to Use, which either pays and fires BoosterActivatedSignal or opens the store; a
 * later BoosterUseAttemptSignal can lead back into Use. The wallet's stock drives the look: its
 * currency events call Refresh, which works out the badges, the lock and the grey blend again.
 * isClicked_ keeps a second Use out while a payment is under way.
 */
#include "boosters/BoosterBase.h"

#include <string>

#include "board/TargetWordDemonstrator.h"
#include "boosters/BoosterWallet.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "core/tasks/Waits.h"
#include "engine/assets/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocalizationService.h"
#include "level/ILevelHandler.h"
#include "level/LevelService.h"
#include "ui/tooltip/TooltipService.h"

namespace boosters {

namespace {

foundation::CurrencyID CurrencyOf(board::BoosterType type) {
    switch (type) {
    case board::BoosterType::Arrow: return foundation::CurrencyID::ArrowID;
    case board::BoosterType::Hammer: return foundation::CurrencyID::HammerID;
    case board::BoosterType::Hint: return foundation::CurrencyID::HintID;
    case board::BoosterType::Skip: return foundation::CurrencyID::SkipID;
    case board::BoosterType::Target: return foundation::CurrencyID::TargetID;
    }
    return foundation::CurrencyID::HintID;
}

} // namespace

void BoosterButtonBase::Construct(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<BoosterWallet> wallet,
                                  core::Optional<level::LevelService> levelService,
                                  core::Optional<board::TargetWordDemonstrator> targetWordDemonstrator,
                                  core::Optional<foundation::DataService> dataService,
                                  core::Optional<foundation::LocalizationService> localizationService,
                                  core::Optional<ui::TooltipService> tooltipService) {
    signalBus_ = std::move(signalBus);
    wallet_ = std::move(wallet);
    levelService_ = levelService;
    targetWordDemonstrator_ = targetWordDemonstrator;
    dataService_ = dataService;
    localizationService_ = localizationService;
    tooltipService_ = tooltipService;
}

void BoosterButtonBase::Initialize() {
    // A second run would add another click handler, so one tap would call BoosterClicked twice.
    if (initialized_) return;
    initialized_ = true;
    if (auto* p = boosterAmountPanel.Get()) p->SetActive(false);
    if (auto* p = gemAmountPanel.Get()) p->SetActive(false);
    if (auto* b = boosterButton.Get()) KeepUntilDestroyed(b->onClick.Add([this] { BoosterClicked(); }));
    // Every image of the button greys through one material of its own.
    clonedDisabledMaterial_ = disabledMaterial ? disabledMaterial->Clone() : engine::Material::Create();
    // SetEnabled starts no fade without this clone, so the material is ready before the first call
    // below. Blend 0 is the enabled look and 1 the grey one.
    clonedDisabledMaterial_->SetFloat(_disabledMaterialProperty, 0);
    for (auto& image : disabledImagesList)
        if (auto* i = image.Get()) i->setMaterial(clonedDisabledMaterial_);
    SetUnlocked(IsUnlocked());
    SetEnabled(IsUnlocked() && CanAct());
    // Init may raise the stock, so the Refresh after it can replace the gem price badge with the
    // count just granted.
    Init();
    Refresh();
}

void BoosterButtonBase::Init() {
    if (!levelService_ || !wallet_) return;
    const auto& data = GetBoosterData();
    if (levelService_->CurrentLevelNumber() < data.unlockLevel) return;
    const auto id = CurrencyOf(boosterType);
    // The grant is marked by currency ID in the data service. Without that service no mark could
    // be kept and each set-up would grant again, so nothing is given.
    if (dataService_ && dataService_->IsFreeBoosterGiven(id)) return;
    if (!dataService_) return;
    wallet_->Add(boosterType, data.initialValue, "initial_value");
    dataService_->SetFreeBoosterGiven(id);
}

void BoosterButtonBase::OnEnable() {
    if (auto* currency = wallet_ ? wallet_->Currency(boosterType) : nullptr) {
        KeepWhileEnabled(currency->OnVisibleCurrencyUpdate.Add([this](double, bool) { Refresh(); }));
        KeepWhileEnabled(currency->OnRealCurrencyUpdate.Add([this](double) { Refresh(); }));
    }
}

void BoosterButtonBase::OnDisable() {}

std::int32_t BoosterButtonBase::Count() const {
    return wallet_ ? wallet_->Count(boosterType) : 0;
}

bool BoosterButtonBase::IsUnlocked() const {
    const auto level = levelService_ ? levelService_->CurrentLevelNumber() : 0;
    // Stock overrides the level: with unlockLevel 8 at level 5, a count of 1 unlocks the button,
    // and spending that one locks it again. A missing level service counts as level 0.
    return level >= GetBoosterData().unlockLevel || Count() > 0;
}

float BoosterButtonBase::GreyscaleBlend() const {
    return clonedDisabledMaterial_ ? clonedDisabledMaterial_->GetFloat(_disabledMaterialProperty) : 0.0f;
}

void BoosterButtonBase::Refresh() {
    UpdateCurrencyPanels(Count());
    SetUnlocked(IsUnlocked());
    SetEnabled(IsUnlocked() && CanAct());
}

void BoosterButtonBase::SetEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    if (!clonedDisabledMaterial_) return;
    const auto id = engine::TweenId(clonedDisabledMaterial_.get());
    // A fade still running would write the same property as the new one. The material's pointer
    // serves as the ID by which the old fade is found.
    engine::Tween::Kill(id);
    engine::DOFloat(clonedDisabledMaterial_, isEnabled ? 0.0f : 1.0f, _disabledMaterialProperty, kGreyBlendSeconds)
        .SetId(id);
}

void BoosterButtonBase::SetUnlocked(bool isUnlocked) {
    if (auto* p = lockedPanel.Get()) p->SetActive(!isUnlocked);
    if (isUnlocked) {
        UpdateCurrencyPanels(Count());
        return;
    }
    if (auto* p = gemAmountPanel.Get()) p->SetActive(false);
    if (auto* p = boosterAmountPanel.Get()) p->SetActive(false);
    if (auto* t = unlockLevelText.Get()) t->setText("Lvl " + std::to_string(GetBoosterData().unlockLevel));
}

void BoosterButtonBase::SetInteractable(bool isInteractable) {
    if (auto* b = boosterButton.Get()) b->setInteractable(isInteractable);
}

void BoosterButtonBase::UpdateCurrencyPanels(std::int32_t amount) {
    // A locked button keeps both badges hidden, as SetUnlocked left them. Otherwise one of the two
    // shows: amount 3 gives the count badge with 3, amount 0 the gem badge with the price.
    if (!IsUnlocked()) return;
    if (auto* p = boosterAmountPanel.Get()) p->SetActive(amount > 0);
    if (auto* p = gemAmountPanel.Get()) p->SetActive(amount <= 0);
    if (amount > 0) {
        if (auto* t = boosterAmountText.Get()) t->setText(std::to_string(amount));
    } else if (auto* t = gemAmountText.Get()) {
        t->setText(std::to_string(GetBoosterData().oneBoosterPriceInGem));
    }
}

void BoosterButtonBase::ShowUnlockMessage() {
    const auto level = GetBoosterData().unlockLevel;
    std::string text = "Unlocks at level " + std::to_string(level);
    if (localizationService_)
        text = localizationService_->GetLocalizedStringWithArguments("booster-unlocks-at", "UI", {level});
    core::Log::InfoF("Booster {} locked: {}", static_cast<int>(boosterType), text);
    if (!tooltipService_) return;
    ui::TooltipSettings settings;
    settings.contentType = ui::ContentType::String;
    settings.text = text;
    settings.target = &transform();
    settings.preferredAnchor = TooltipOnRight() ? ui::Anchor::BottomRight : ui::Anchor::BottomLeft;
    settings.offset = {75, 20};
    settings.textSize = 45;
    settings.isAnimated = true;
    settings.scaleAnim = true;
    settings.scaleSettings.duration = 0.2f;
    settings.scaleSettings.appearEase = engine::Ease::OutBack;
    settings.scaleSettings.disappearEase = engine::Ease::InBack;
    settings.closeCondition = ui::CloseCondition::NoBlocker;
    tooltipService_->Show(settings);
}

void BoosterButtonBase::BoosterClicked() {
    if (!IsUnlocked()) {
        ShowUnlockMessage();
        return;
    }
    if (!IsEnabled()) {
        if (targetWordDemonstrator_) targetWordDemonstrator_->PlayShakeAnimation();
        return;
    }
    Use(nullptr);
}

// The early returns do not call callBack, so a caller must not wait for it as a sign that the
// attempt is over.
void BoosterButtonBase::Use(std::function<void(bool)> callBack) {
    if (isClicked_ || !wallet_) return;
    // Nothing is spent while the booster could deliver nothing.
    if (!IsUnlocked() || !CanAct()) return;
    isClicked_ = true;
    const auto price = GetBoosterData().oneBoosterPriceInGem;
    // Stock goes before gems, and gems equal to the price are enough. With a price of 100, count 1
    // pays from the stock whatever the gems, count 0 with 100 gems pays in gems, and count 0 with
    // 99 opens the store.
    if (Count() <= 0 && wallet_->GemCount() < price) {
        // Subscribed before the store opens, so a signal sent while it is shown is not missed.
        // Testing useAttempt_ first keeps repeated visits to one subscription.
        if (!useAttempt_ && signalBus_ && signalBus_->IsDeclared<board::BoosterUseAttemptSignal>())
            useAttempt_ = signalBus_->Subscribe<board::BoosterUseAttemptSignal>(
                this, &BoosterButtonBase::OnBoosterUseAttempted);
        TryShowStorePopup(std::move(callBack)).Forget();
        return;
    }
    PayAndAct(Count() > 0, std::move(callBack));
}

void BoosterButtonBase::Pay(bool withCount) {
    if (withCount)
        wallet_->Add(boosterType, -1, Placement());
    else
        wallet_->SpendGems(GetBoosterData().oneBoosterPriceInGem, Placement());
}

void BoosterButtonBase::PayAndAct(bool withCount, std::function<void(bool)> callBack) {
    Pay(withCount);
    SetTargetWordIfEmpty();
    signalBus_->TryFire(board::BoosterActivatedSignal{boosterType, Payload()});
    // Cleared after the signal is fired, so a Use that a listener starts during the firing returns
    // at its first check.
    isClicked_ = false;
    if (callBack) callBack(true);
}

void BoosterButtonBase::SetTargetWordIfEmpty() {
    if (!levelService_) return;
    if (targetWordDemonstrator_ && !targetWordDemonstrator_->TargetWord().empty()) return;
    if (auto* handler = levelService_->CurrentLevelHandler.Get()) handler->SetTargetWord();
}

core::Task<void> BoosterButtonBase::TryShowStorePopup(std::function<void(bool)> callBack) {
    // Cleared here and not when the store closes, because the retry from OnBoosterUseAttempted
    // goes through Use and its guard would turn it away.
    isClicked_ = false;
    if (wallet_->IsStoreVisible()) co_return;
    // The button may be destroyed while the store is open. Afterwards self tells whether it still
    // exists, and the local copy holds the wallet without reading a member.
    engine::ObjectRef<BoosterButtonBase> self(this);
    auto wallet = wallet_;
    const bool bought = co_await wallet->ShowStore(boosterType);
    if (self && callBack) callBack(bought);
}

// The first signal ends the wait, whatever its outcome or booster type; a successful one for this
// booster also schedules another Use. That Use checks stock, gems and CanAct again, and gets no
// callBack because the first one went to the store popup.
void BoosterButtonBase::OnBoosterUseAttempted(const board::BoosterUseAttemptSignal& signal) {
    if (signal.IsSuccessful && signal.boosterType == boosterType)
        DelayedCall(kRetryDelaySeconds, [this] { Use(nullptr); });
    useAttempt_.Reset();
}

void BoosterButtonBase::DelayedCall(float seconds, std::function<void()> callBack) {
    // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
    // parameters in its frame, while captures would go with the temporary lambda before the delay
    // ends. self is tested before done, which holds a raw this in the retry.
    [](engine::ObjectRef<BoosterButtonBase> self, float wait, std::function<void()> done) -> core::Task<void> {
        co_await core::Tasks::Delay(wait);
        if (self && done) done();
    }(engine::ObjectRef<BoosterButtonBase>(this), seconds, std::move(callBack))
        .Forget();
}

} // namespace boosters
