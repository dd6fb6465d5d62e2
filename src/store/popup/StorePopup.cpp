/*
 * Decides, once the store has closed, whether the free booster offer opens. The request left by
 * ShowBoosterOfferOnClose is read in PostDisappear and weighed against the player's booster count
 * and gems from the inventory. A missing service or inventory entry means no offer.
 */
#include "store/popup/StorePopup.h"

#include "core/di/DiContainer.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/inventory/InventoryService.h"
#include "foundation/root/ContainerInjection.h"
#include "store/offers/FreeBoosterOfferPopup.h"
#include "ui/popups/PopupService.h"

namespace store {

void StorePopup::Construct(core::Optional<ui::PopupService> popupService,
                           core::Optional<economy::InventoryService> inventoryService) {
    foundation::TakeIfGiven(_popupService, popupService);
    foundation::TakeIfGiven(_inventoryService, inventoryService);
}

void StorePopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void StorePopup::PostDisappear() {
    // Copied to locals before the base call, so nothing after that call reads a member of this
    // popup.
    auto popups = _popupService;
    auto inventory = _inventoryService;
    const bool offer = _isShowOfferPopup;
    const auto type = _boosterTypeOnClose;
    BasePopup::PostDisappear();
    if (!offer || !popups || !inventory) return;
    auto booster = inventory->GetBoosterCurrencyByBoosterType(type);
    auto settings = inventory->GetBoosterConfigDataByBoosterType(type);
    auto gems = inventory->GetCurrencyByType(foundation::CurrencyID::GemID);
    if (!booster || !settings || !gems) return;
    // At a price of 30 gems, a player without the booster gets the offer with 29 gems but not with
    // 30.
    if (booster->Currency() != 0 || gems->Currency() >= settings->oneBoosterPriceInGem) return;
    FreeBoosterOfferPopup::Open(*popups, type);
}

} // namespace store
