/*
 * Pays out gems for a watched rewarded ad. A press on the claim button sets isClicked and starts
 * the Claim coroutine, which shows the ad, adds _amount gems if the reward was earned, and closes
 * the popup. isClicked blocks a second claim while one is running; it is cleared when the claim
 * ends, so an ad that failed or was not finished leaves the popup open for another try.
 */
#include "store/offers/FreeGemsOfferPopup.h"

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/inventory/InventoryService.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/buttons/BaseButton.h"

namespace store {

void FreeGemsOfferPopup::Construct(core::Optional<economy::InventoryService> inventoryService,
                                   core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    foundation::TakeIfGiven(_inventoryService, inventoryService);
    foundation::TakeIfGiven(gateway_, gateway);
}

void FreeGemsOfferPopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void FreeGemsOfferPopup::Start() {
    BasePopup::Start();
    if (auto* button = claimButton.Get()) click_ = button->OnPointerClickEvent().Add([this] { OnClaimButtonPressed(); });
    // Overwrites an amount set before Start, so a caller who wants another number has to set it
    // afterwards.
    SetFreeGemAmount(DefaultAmount);
    CheckIsAvailable();
}

void FreeGemsOfferPopup::OnDestroy() {
    // The pulse loops without end and carries this popup as its id, so nothing else here would
    // stop it.
    engine::Tween::Kill(this);
    click_.Reset();
    BasePopup::OnDestroy();
}

void FreeGemsOfferPopup::SetFreeGemAmount(std::uint32_t amount) {
    _amount = amount;
    if (auto* label = amountText.Get()) label->setText(std::to_string(amount));
}

void FreeGemsOfferPopup::CheckIsAvailable() {
    // Each leg lasts 0.4 s, so the way to 0.95 and back takes 0.8 s.
    if (auto* picture = visual.Get())
        engine::DOScale(picture->transform(), 0.95f, 0.4f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetId(this);
}

void FreeGemsOfferPopup::OnClaimButtonPressed() {
    if (isClicked) return;
    isClicked = true;
    claim_ = Claim();
}

core::Task<void> FreeGemsOfferPopup::Claim() {
    engine::ObjectRef<FreeGemsOfferPopup> self(this);
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto ads = gateway ? gateway->Services().Ad() : nullptr;
    bool earned = false;
    if (ads) {
        auto showing = ads->ShowRewarded(placementID, core::Json());
        auto shown = co_await core::Tasks::Settle(std::move(showing));
        // A failed showing and an ad without a reward both leave earned false.
        earned = shown && shown.Value();
    }
    // The popup may be destroyed while the ad plays, so no member may be touched before this
    // check.
    if (!self) co_return;
    if (earned) {
        if (auto gems = _inventoryService ? _inventoryService->GetCurrencyByType(foundation::CurrencyID::GemID) : nullptr)
            gems->AddCurrency(_amount, transform(), {}, {}, 0, false, Placement);
        core::Log::InfoF("{} gem collected ! ", _amount);
        Disappear();
    }
    isClicked = false;
}

} // namespace store
