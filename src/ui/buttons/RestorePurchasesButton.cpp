/*
 * Turns a click into one store restore at a time and reports the outcome. Restore checks the
 * running flag, the network and the billing service in that order, and starts the store call when
 * all three pass. The answer arrives in a callback that clears the flag, hides the loading cover
 * and, on success, shows a toast; a failure is just logged.
 */
#include "ui/buttons/RestorePurchasesButton.h"

#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/NoInternetPopup.h"
#include "ui/popups/PopupService.h"

namespace ui {

void RestorePurchasesButton::Construct(core::Optional<PopupService> popupService,
                                       core::Optional<FeedbackService> feedbackService) {
    foundation::TakeIfGiven(popupService_, popupService);
    foundation::TakeIfGiven(feedbackService_, feedbackService);
}

void RestorePurchasesButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void RestorePurchasesButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    BaseButton::OnPointerClick(eventData);
    if (IsInteractable()) Restore();
}

void RestorePurchasesButton::Restore() {
    if (restoring_) return;
    if (!foundation::ApplicationService::HasInternetReachability()) {
        if (popupService_) popupService_->Show<NoInternetPopup>().Forget();
        return;
    }
    // A provider set on the button wins; otherwise the gateway is asked on each attempt and its
    // answer is not stored, so a gateway published later is still found.
    auto billing = billing_;
    if (!billing)
        if (auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway())
            billing = gateway->Services().Billing();
    if (!billing) {
        core::Log::Warning("RestorePurchasesButton: there is no billing service to restore through");
        return;
    }
    // Set after the early returns, which would otherwise leave the button blocked, and before the
    // call, so an answer that comes at once can clear it.
    restoring_ = true;
    if (popupService_) popupService_->Show<LoadingPopup>().Forget();
    // The settings popup may be closed before the store answers: the cover still goes.
    engine::ObjectRef<RestorePurchasesButton> self(this);
    // Weak references keep a pending restore from holding the services alive; each is locked when
    // the answer comes and skipped if gone.
    std::weak_ptr<PopupService> popups = popupService_;
    std::weak_ptr<FeedbackService> feedbacks = feedbackService_;
    billing->RestorePurchases([self, popups, feedbacks](bool success) {
        if (auto* button = self.Get()) button->restoring_ = false;
        core::Log::InfoF("RestorePurchasesButton: restore {}", success ? "succeeded" : "failed");
        if (auto popupService = popups.lock()) popupService->Hide<LoadingPopup>().Forget();
        if (auto feedbackService = feedbacks.lock(); success && feedbackService)
            if (auto* toast = feedbackService->Create<ToastFeedback>(true)) toast->SetText(RestoreSuccessKey).Appear();
    });
}

} // namespace ui
