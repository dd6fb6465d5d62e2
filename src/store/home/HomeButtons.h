#pragma once
// The home screen's purchase buttons: the bundle button shows the first bundle the player has not
// bought and opens its bundle popup; the no-ads button buys ad removal and hides itself once ads are
// gone; the restore button restores earlier purchases and says whether that worked.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "store/buttons/StoreButtons.h"
#include "store/showcases/BaseShowCase.h"
#include "ui/buttons/BaseButton.h"

namespace engine {
class Text;
}
namespace economy {
struct RemoveAdsPurchaseSignal;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace ui {
class FeedbackService;
class PopupService;
} // namespace ui

namespace store {

class HomeBundleButton : public ui::BaseButton {
public:
    static constexpr const char* BundlePopupTypeKey = "type";
    struct TextTypeDetails {
        std::string textType;
        engine::ObjectRef<engine::Text> text;
    };

    std::vector<KeyedVisual> iconTypeDetails;
    std::vector<KeyedVisual> textBgTypeDetails;
    std::vector<TextTypeDetails> textTypeDetails;
    // The screen calls TryShowBundleButton itself.
    bool startControlled = false;

    void Construct(core::Optional<ui::PopupService> popupService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

    void TryShowBundleButton();
    void StopAsyncOps();
    // The configured bundles (BundlePopupSettings' order) that the player has not bought.
    std::vector<std::shared_ptr<IAPShowCaseData>> GetProducts() const;
    void OnCatalogRefresh();
    void SetIAPShowCaseData(std::shared_ptr<IAPShowCaseData> data) { _iapShowCaseData = std::move(data); }
    const std::shared_ptr<IAPShowCaseData>& ShownBundle() const { return _iapShowCaseData; }
    void SetIconType();
    void SetBackgroundType();
    void SetTextType();
    void SetTexts(const std::string& text);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    core::Task<void> StartAsync(core::CancellationToken cancellation);
    // Shrinks away, then checks again a second later.
    void HideAndCheckAgain();
    core::Task<void> OpenPopup();
    std::shared_ptr<framework::billing::IBillingProvider> Billing() const;

    std::shared_ptr<IAPShowCaseData> _iapShowCaseData;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::optional<core::CancellationTokenSource> cancellationTokenSource;
    bool _isStarted = false;
    core::Task<void> check_;
    core::Task<void> open_;
};

// Buys "remove-ads" (it answers its own purchase only, as every purchase button) with a 10-second
// fallback; may hide itself once ads are gone.
class NoAdsButtonHandler : public BaseIAPPButton {
public:
    static constexpr const char* RemoveAdsInAppDefinition = "remove-ads";
    static constexpr double NoAdsFallbackSeconds = 10;
    static constexpr float NoAdsHideDelay = 0.5f;
    bool canDisableSelf = true;

    NoAdsButtonHandler();
    void OnNoAddsPurchased(const economy::RemoveAdsPurchaseSignal& signal);

protected:
    void Start() override;
    void OnEnable() override;
    void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) override;

private:
    void HideSelf();
};

// Restores earlier purchases behind the loading cover, then toasts "restore-success" when the restore
// succeeded and "restore-failed" when it failed, billing was not ready or no answer came in 10 s.
class RestorePurchasesButtonHandler : public ui::BaseButton {
public:
    static constexpr const char* RestoreSuccessKey = "restore-success";
    static constexpr const char* RestoreFailedKey = "restore-failed";
    static constexpr double RestoreLimitSeconds = 10;

    void Construct(core::Optional<ui::PopupService> popupService, core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

    void Restore();
    bool IsClicked() const { return isClicked; }
    void CancelAsync();

protected:
    void OnDestroy() override;

private:
    core::Task<void> OnRestoreButtonClickAsync(float delay, core::CancellationToken token);
    void FireToastNotification(bool succeeded);

    bool isClicked = false;
    std::optional<core::CancellationTokenSource> _cts;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<ui::FeedbackService> _feedbackService;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    core::Task<void> restore_;
};

} // namespace store
