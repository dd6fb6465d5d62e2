#pragma once
// The offers that sell one product outside the store: the remove-ads popup and the bundle popup. Their
// close controls (the background and the no-thanks button) switch on 2 s after they appear; the
// purchase button works at once. A completed purchase closes them, a failed one leaves them open.
#include <memory>

#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "store/IShowCaseDataPopup.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class RectTransform;
}
namespace ui {
class DefaultButton;
}

namespace store {

class BaseIAPPButton;
class BundleButton;
class BundleShowCase;
class IAPShowCaseData;
class RemoveAdsButton;

class PurchaseOfferPopup : public ui::BasePopup {
public:
    static constexpr double CloseControlsDelay = 2;

    engine::ObjectRef<ui::DefaultButton> noThanksButton;

    void SetCloseButtonStates(bool isActive);
    void OnPurchaseCompleted(bool isSuccess);
    void OnNoThanksClicked() { Disappear(); }
    bool CloseControlsActive() const { return closeControlsActive_; }

protected:
    // Wires the no-thanks button and the purchase button, and switches the close controls off.
    void PrepareControls(BaseIAPPButton* purchaseButton);
    void StartCloseControlsDelay();
    void StopCloseControlsDelay();
    void OnBackgroundTap() override;

private:
    core::Task<void> EnableCloseControlsLater(core::CancellationToken token);

    bool closeControlsActive_ = true;
    core::CancellationTokenSource delay_;
    core::Task<void> delayTask_;
    core::Subscription noThanks_;
    core::Subscription purchase_;
};

class RemoveAdsPopup : public PurchaseOfferPopup {
public:
    static constexpr const char* RemoveAdsProductDefinition = "remove-ads";
    static constexpr const char* _removeAdsIconTweenId = "RemoveAdsIconAnim";

    engine::ObjectRef<RemoveAdsButton> removeAdsButton;
    engine::ObjectRef<engine::RectTransform> removeAdsIconTransform;

    void AnimateIcon();

protected:
    void Initialize() override;
    void PostAppear() override;
    void PreDisappear() override;
};

class BundlePopup : public PurchaseOfferPopup, public IShowCaseDataPopup {
public:
    engine::ObjectRef<BundleShowCase> bundleShowCase;
    engine::ObjectRef<BundleButton> bundleButton;
    engine::ObjectRef<engine::GameObject> timer;
    // The content's bundle; a bundle set at run time wins.
    std::shared_ptr<IAPShowCaseData> iapShowCaseData;

    void SetIAPShowCaseData(std::shared_ptr<IAPShowCaseData> data) { _iapShowCaseData = std::move(data); }
    // The bundle rule's pick: the product it chose the popup for.
    void SetShowCaseData(std::shared_ptr<economy::IAPShowCaseData> showCaseData) override;
    void SetTimerVisible(bool visible);
    const std::shared_ptr<IAPShowCaseData>& ShownData() const { return _iapShowCaseData ? _iapShowCaseData : iapShowCaseData; }

protected:
    void PreAppear() override;
    void PostAppear() override;
    void PreDisappear() override;

private:
    std::shared_ptr<IAPShowCaseData> _iapShowCaseData;
    bool _isTimerVisible = false;
};

} // namespace store
