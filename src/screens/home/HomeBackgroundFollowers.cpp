/*
 * Turns each home panel update into a new position for a background rectangle. The base class
 * collects the tab buttons in Awake and subscribes in Start, so the signal bus has to be injected
 * before Start runs. The two subclasses then map the normalized scroll position to an x, one
 * between the outer tabs and one over a fixed range.
 */
#include "screens/home/HomeBackgroundFollowers.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/utils/NumericHelpers.h"
#include "screens/ScreenSignals.h"
#include "screens/home/HomePanelButton.h"

namespace screens {

void HomePanelFollower::Construct(core::Optional<core::SignalBus> signalBus) {
    foundation::TakeIfGiven(signalBus_, signalBus);
}

void HomePanelFollower::InjectFrom(core::DiContainer& container) {
    // The flag goes up before Inject is called, so a repeated or nested call returns at once.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void HomePanelFollower::Awake() {
    // The order found here decides which buttons count as the first and the last tab.
    for (auto* button : gameObject().GetComponentsInChildren<HomePanelButton>(true))
        _homePanelButtons.emplace_back(button);
}

void HomePanelFollower::Start() {
    // Without a bus, or with one that does not declare the signal, the follower simply stays where
    // it is.
    if (!signalBus_ || !signalBus_->IsDeclared<HomePanelUpdateSignal>()) return;
    KeepUntilDestroyed(signalBus_->Subscribe<HomePanelUpdateSignal>(
        [this](const HomePanelUpdateSignal& signal) { OnHomePanelUpdate(signal); }));
}

void BottomPanelBackgroundHandler::OnHomePanelUpdate(const HomePanelUpdateSignal& signal) {
    auto* background = backgroundTransform.Get();
    if (!background || _homePanelButtons.empty()) return;
    auto* first = _homePanelButtons.front().Get();
    auto* last = _homePanelButtons.back().Get();
    if (!first || !last || !first->RectTransform() || !last->RectTransform()) return;
    // With the outer tabs at x 100 and 900, a scroll position of 0.25 puts the highlight at 300.
    // The x is copied as it is, so highlight and tabs must measure it from the same origin.
    const float x = foundation::RemapClamped(signal.HorizontalNormalizedPosition, 0, 1,
                                             first->RectTransform()->anchoredPosition().x,
                                             last->RectTransform()->anchoredPosition().x);
    background->setAnchoredPosition({x, background->anchoredPosition().y});
    background->setSizeDelta({signal.ActiveButtonWidth, background->sizeDelta().y});
}

void HomeMenuBackgroundHandler::OnHomePanelUpdate(const HomePanelUpdateSignal& signal) {
    auto* background = backgroundTransform.Get();
    if (!background) return;
    // With the default factor of -1, position 0 gives x 500, 0.5 gives 0 and 1 gives -500.
    const float x = multipler * foundation::RemapClamped(signal.HorizontalNormalizedPosition, 0, 1, -kRange, kRange);
    background->setAnchoredPosition({x, background->anchoredPosition().y});
}

} // namespace screens
