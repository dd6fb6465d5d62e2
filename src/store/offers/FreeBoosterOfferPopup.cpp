/*
 * Offers the player some of one booster, for gems or for watching a rewarded ad, and reports the
 * outcome once the popup is gone. Open sets the booster type before Appear, because the texts,
 * visuals, price and button choice made in PreAppear depend on it. A click leads to a direct gem
 * trade or to an ad awaited in a coroutine, and both paths record the outcome in _giveBooster.
 * PostDisappear sends that flag with the booster type. The button and picture animations loop
 * without end under one TweenID, so one kill stops them together.
 */
#include "store/offers/FreeBoosterOfferPopup.h"

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Settle.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/inventory/InventoryService.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "store/StoreSignals.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupService.h"

namespace store {

namespace {
const char* BoosterName(board::BoosterType type) {
    switch (type) {
    case board::BoosterType::Arrow: return "Arrow";
    case board::BoosterType::Hammer: return "Hammer";
    case board::BoosterType::Hint: return "Hint";
    case board::BoosterType::Skip: return "Skip";
    case board::BoosterType::Target: return "Target";
    }
    return "Arrow";
}

// Shrinks the object to 95% and back, 0.4 seconds each way, until a kill by id ends it.
void Pulse(engine::GameObject* object, const char* id) {
    if (!object) return;
    engine::DOScale(object->transform(), 0.95f, 0.4f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetId(id);
}
} // namespace

void FreeBoosterOfferPopup::Construct(core::Optional<core::SignalBus> signalBus,
                                      core::Optional<economy::InventoryService> inventoryService,
                                      core::Optional<foundation::LocalizationService> localizationService,
                                      core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    foundation::TakeIfGiven(_signalBus, signalBus);
    foundation::TakeIfGiven(_inventoryService, inventoryService);
    foundation::TakeIfGiven(_localizationService, localizationService);
    foundation::TakeIfGiven(gateway_, gateway);
}

void FreeBoosterOfferPopup::Awake() {
    BasePopup::Awake();
    auto bind = [this](engine::GameObject* object, bool isRewarded) {
        // The handler captures this, so its subscription must not outlive the popup.
        if (auto* button = object ? object->GetComponent<ui::BaseButton>() : nullptr)
            KeepUntilDestroyed(button->OnPointerClickEvent().Add([this, isRewarded] { ClaimButtonClicked(isRewarded); }));
    };
    bind(rewardedButton.Get(), true);
    bind(currencyButton.Get(), false);
}

void FreeBoosterOfferPopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void FreeBoosterOfferPopup::Open(ui::PopupService& popups, board::BoosterType type) {
    auto created = popups.Create<FreeBoosterOfferPopup>();
    // A creation that has not finished at once is not waited for, and no popup is shown for that
    // call.
    auto* popup = created.IsCompleted() ? created.Result() : nullptr;
    if (!popup) return;
    popup->SetBoosterType(type);
    popup->Appear();
}

// Without an inventory service or settings for the type, the offer is 1 booster, and Price falls
// back to 40 gems.
std::int32_t FreeBoosterOfferPopup::Amount() const {
    auto settings = _inventoryService ? _inventoryService->GetBoosterConfigDataByBoosterType(_activeBoosterType) : nullptr;
    return settings ? settings->freeBoosterAmountInOfferPopup : 1;
}

std::int32_t FreeBoosterOfferPopup::Price() const {
    auto settings = _inventoryService ? _inventoryService->GetBoosterConfigDataByBoosterType(_activeBoosterType) : nullptr;
    return settings ? settings->oneBoosterPriceInGem : 40;
}

void FreeBoosterOfferPopup::PreAppear() {
    BasePopup::PreAppear();
    // Cleared at each appearance, so a popup that goes away without a claim reports false.
    _giveBooster = false;
    Pulse(rewardedButton.Get(), TweenID);
    Pulse(currencyButton.Get(), TweenID);
    SetDetails();
    SetBoosterVisuals();
    DecideButton(!CheckCanPurchase());
}

void FreeBoosterOfferPopup::PostAppear() {
    BasePopup::PostAppear();
    // The booster picture floats gently while the offer is up.
    if (auto* visual = floatingVisual.Get())
        engine::DOLocalMoveY(visual->transform(), visual->transform().localPosition().y + 18, 1.3f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetId(TweenID);
}

void FreeBoosterOfferPopup::SetDetails() {
    // Without localization the keys themselves are shown, such as "free Hammer".
    auto text = [this](const std::string& key) {
        return _localizationService ? _localizationService->GetLocalizedString(key, "UI") : key;
    };
    if (auto* title = titleText.Get()) title->setText(text("free") + " " + text(BoosterName(_activeBoosterType)));
    if (auto* amount = amountText.Get()) amount->setText("+" + std::to_string(Amount()));
    if (auto* price = priceText.Get()) price->setText(std::to_string(Price()));
}

void FreeBoosterOfferPopup::SetBoosterVisuals() {
    for (auto& details : boosterTypeDetailsList)
        if (auto* visual = details.boosterVisual.Get()) visual->SetActive(details.boosterType == _activeBoosterType);
}

// A rewarded-based economy or a missing gem currency forces the ad button. With a price of 40, a
// balance of 40 gems brings up the gem button and 39 the ad button.
bool FreeBoosterOfferPopup::CheckCanPurchase() const {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    if (configs && configs->Data()->EconomyType() == foundation::EconomyType::RewardedBased) return false;
    auto gems = _inventoryService ? _inventoryService->GetCurrencyByType(foundation::CurrencyID::GemID) : nullptr;
    return gems && gems->Currency() >= Price();
}

void FreeBoosterOfferPopup::DecideButton(bool isRewarded) {
    if (auto* button = rewardedButton.Get()) button->SetActive(isRewarded);
    if (auto* button = currencyButton.Get()) button->SetActive(!isRewarded);
}

void FreeBoosterOfferPopup::ClaimButtonClicked(bool isRewarded) {
    // Ignores a tap while a claim is running, for example during the ad.
    if (_isClicked) return;
    _isClicked = true;
    if (isRewarded) {
        claim_ = ClaimByAd();
        return;
    }
    auto gems = _inventoryService ? _inventoryService->GetCurrencyByType(foundation::CurrencyID::GemID) : nullptr;
    auto booster = _inventoryService ? _inventoryService->GetBoosterCurrencyByBoosterType(_activeBoosterType) : nullptr;
    if (gems) gems->AddCurrency(-Price(), false, false, Placement);
    if (booster) booster->AddCurrency(Amount(), false, false, Placement);
    _giveBooster = true;
    engine::Tween::Kill(TweenID);
    Disappear();
}

core::Task<void> FreeBoosterOfferPopup::ClaimByAd() {
    // The popup may be destroyed while the ad is up, so after the await only locals are used until
    // this reference has been tested.
    engine::ObjectRef<FreeBoosterOfferPopup> self(this);
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto ads = gateway ? gateway->Services().Ad() : nullptr;
    bool earned = false;
    if (ads) {
        auto showing = ads->ShowRewarded(RewardedPlacementId, core::Json());
        // Settle turns a failed ad into a result to inspect, so a failure is logged and then ends
        // like an unearned reward, still reaching ClosePopup.
        auto shown = co_await core::Tasks::Settle(std::move(showing));
        earned = shown && shown.Value();
        if (!shown) core::Log::WarningF("FreeBoosterOfferPopup: the rewarded ad failed: {}", shown.ErrorText());
    }
    if (self) ClosePopup(earned);
}

// With false the popup stays open: no booster is given, the animations go on and _isClicked is
// cleared so the player can try again. With true the booster is granted and the popup starts to
// disappear.
void FreeBoosterOfferPopup::ClosePopup(bool canContinue) {
    _giveBooster = canContinue;
    if (canContinue) {
        engine::Tween::Kill(TweenID);
        if (auto booster = _inventoryService ? _inventoryService->GetBoosterCurrencyByBoosterType(_activeBoosterType) : nullptr)
            booster->AddCurrency(Amount(), false, false, Placement);
        Disappear();
    }
    _isClicked = false;
}

void FreeBoosterOfferPopup::PostDisappear() {
    // Needed for a close without a claim, where no earlier step has stopped the endless tweens.
    engine::Tween::Kill(TweenID);
    if (_signalBus) _signalBus->TryFire(board::BoosterUseAttemptSignal{_activeBoosterType, _giveBooster});
    BasePopup::PostDisappear();
}

} // namespace store
