/*
 * Turns a tap into a page request and locks the button until the pager answers. The answer ends
 * the subscription and opens the lock, at once or after the settle time; if none comes, the guard
 * timer does both.
 */
#include "screens/home/StorePageButtons.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenSignals.h"
#include "screens/home/StorePage.h"

namespace screens {

void StorePageRequestButton::Construct(core::Optional<core::SignalBus> signalBus) {
    foundation::TakeIfGiven(signalBus_, signalBus);
}

void StorePageRequestButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void StorePageRequestButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    if (_isClicked) return;
    _isClicked = true;
    guardTask_ = WaitUntilAsync(kGuardSeconds, [this] {
        _isClicked = false;
        pageChanged_.Reset();
    });
    BaseButton::OnPointerClick(eventData);
    // With no page-change signal declared no answer could come, so nothing is requested and the
    // guard timer alone opens the lock.
    if (!signalBus_ || !signalBus_->IsDeclared<HomePanelPageChangedSignal>()) return;
    // Subscribed before the request is fired, so an answer sent during the firing is not missed.
    pageChanged_ = signalBus_->Subscribe<HomePanelPageChangedSignal>(this, &StorePageRequestButton::OnPageChanged);
    signalBus_->TryFire(HomePanelPageChangeRequestedSignal{kStorePageIndex});
}

void StorePageRequestButton::OnPageChanged(const HomePanelPageChangedSignal& signal) {
    pageChanged_.Reset();
    if (dynamic_cast<StorePage*>(signal.CurrentPage))
        settleTask_ = WaitUntilAsync(kStoreSettleSeconds, [this] { _isClicked = false; });
    else
        _isClicked = false;
}

} // namespace screens
