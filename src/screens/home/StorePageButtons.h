#pragma once
// The gem and hint counters of the home screen as buttons: a tap sends the home pager to the store
// page. The button stays locked from the tap until the page change arrives (0.3 s longer when it is
// the store page) or 5 seconds have passed, whichever comes first.
#include <memory>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Task.h"
#include "ui/buttons/BaseButton.h"

namespace core {
class SignalBus;
}

namespace screens {

struct HomePanelPageChangedSignal;

class StorePageRequestButton : public ui::BaseButton {
public:
    static constexpr float kGuardSeconds = 5;
    static constexpr float kStoreSettleSeconds = 0.3f;
    static constexpr int kStorePageIndex = 1;

    void Construct(core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    bool IsClicked() const { return _isClicked; }

private:
    void OnPageChanged(const HomePanelPageChangedSignal& signal);

    std::shared_ptr<core::SignalBus> signalBus_;
    bool _isClicked = false;
    core::Subscription pageChanged_;
    core::Task<void> guardTask_;
    core::Task<void> settleTask_;
};

class GemPanelButtonHandler final : public StorePageRequestButton {};
class HintPanelButtonHandler final : public StorePageRequestButton {};

} // namespace screens
