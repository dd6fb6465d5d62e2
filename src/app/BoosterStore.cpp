#include "app/BoosterStore.h"

#include "boosters/IBoosterOfferPopup.h"
#include "core/log/Log.h"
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

core::Task<bool> BoosterStore::ShowStore(board::BoosterType offer) {
    if (!popupService_) {
        core::Log::Warning("Store popup not shown: no popup service; nothing bought");
        co_return false;
    }
    auto* store = co_await popupService_->Create<boosters::IBoosterOfferPopup>(nullptr, nullptr, kStorePopupPath);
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
