#pragma once
// The settings popup's restore-purchases button. Without a network it shows the no-internet popup;
// otherwise the loading cover while the store restores the player's purchases, then a toast when they
// came back. Taps while a restore runs are ignored.
#include <memory>

#include "core/di/Inject.h"
#include "ui/buttons/BaseButton.h"

namespace framework::billing {
class IBillingProvider;
}

namespace ui {

class FeedbackService;
class PopupService;

class RestorePurchasesButton : public BaseButton {
public:
    static constexpr const char* RestoreSuccessKey = "restore-success";

    void Construct(core::Optional<PopupService> popupService, core::Optional<FeedbackService> feedbackService);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

    void Restore();
    bool IsRestoring() const { return restoring_; }
    // The billing facade to restore through; the published gateway's when none is given.
    void SetBillingProvider(std::shared_ptr<framework::billing::IBillingProvider> billing) { billing_ = std::move(billing); }

private:
    std::shared_ptr<PopupService> popupService_;
    std::shared_ptr<FeedbackService> feedbackService_;
    std::shared_ptr<framework::billing::IBillingProvider> billing_;
    bool restoring_ = false;
};

} // namespace ui
