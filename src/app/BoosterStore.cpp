#include "app/BoosterStore.h"

#include "boosters/IBoosterOfferPopup.h"
#include "core/log/Log.h"
#include "engine/scene/Templates.h"
#include "ui/popups/PopupService.h"

namespace app {

namespace {

ui::BasePopup* AsPopup(boosters::IBoosterOfferPopup* offer) {
    return dynamic_cast<ui::BasePopup*>(offer);
}

} // namespace

bool BoosterStore::IsStoreVisible() const {
    if (!popupService_) return false;
    auto* popup = AsPopup(popupService_->Get<boosters::IBoosterOfferPopup>());
    return popup && !popup->IsDestroyed() && popup->UIState() == ui::UIState::IsVisible;
}

bool BoosterStore::HasStorePopup() const {
    if (!popupService_) return false;
    if (engine::Templates::Has(kStorePopupPath)) return true;
    return ui::FindTemplate(popupService_->PopupSettings().BasePopups, std::type_index(typeid(boosters::IBoosterOfferPopup)));
}

core::Task<bool> BoosterStore::ShowStore(board::BoosterType offer) {
    // Without a store popup the service would build every template looking for one: say so instead.
    if (!HasStorePopup()) {
        core::Log::Warning("Store popup not available: nothing bought");
        co_return false;
    }
    const auto* listed =
        ui::FindTemplate(popupService_->PopupSettings().BasePopups, std::type_index(typeid(boosters::IBoosterOfferPopup)));
    auto* store = co_await popupService_->Create<boosters::IBoosterOfferPopup>(nullptr, listed,
                                                                              listed ? "" : kStorePopupPath);
    auto* popup = AsPopup(store);
    if (!popup) {
        core::Log::Warning("Store popup not available: nothing bought");
        co_return false;
    }
    store->ShowBoosterOfferOnClose(true, offer);
    popup->Appear();
    // The store is open; a purchase comes back as BoosterUseAttemptSignal, not as this answer.
    co_return false;
}

} // namespace app
