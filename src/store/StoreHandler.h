#pragma once
// Fills a scrolling store view with tiles built from the remote store settings, the store's content and
// billing's catalog. The first build is the lite store: per lite section the named products (or the
// first still for sale) and a more-offers button that rebuilds the view as the full store, its tiles
// sliding in one after another. A catalog refresh rebuilds the current kind a second later. The home
// screen's store page and the store popup both use it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "store/StoreSignals.h"
#include "store/model/StoreData.h"

namespace core {
class DiContainer;
class SignalBus;
} // namespace core
namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine
namespace foundation {
class DataService;
}
namespace framework::billing {
class IBillingProvider;
}
namespace ui {
class DefaultButton;
}

namespace store {

class BaseShowCase;

class StoreHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* templateName = "template";
    static constexpr const char* singlePurchaseKey = "isSinglePurchase";
    static constexpr float SlideFrom = 1100;
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float SlideStep = 0.1f;
    static constexpr double RefreshDelay = 1;

    std::shared_ptr<StoreData> storeData;
    engine::ObjectRef<engine::ScrollRect> scrollRect;
    engine::ObjectRef<engine::RectTransform> content;
    engine::ObjectRef<engine::GameObject> loading;
    engine::ObjectRef<ui::DefaultButton> moreOffersButton;

    void Construct(std::shared_ptr<core::DiContainer> diContainer, core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::DataService> dataService, core::Optional<StoreData> data,
                   core::Optional<framework::billing::IBillingProvider> billing);
    void InjectFrom(core::DiContainer& container) override;

    void TryPrepareStore(bool force);
    core::Task<void> PrepareStoreAsync(core::CancellationToken cancellationToken, bool isLite, bool isAnimated);
    void OnMoreOffersButtonClicked();
    void OnCatalogRefresh();
    void CreateStore(bool isLite, bool isAnimated);
    void CreateShowCase(const std::shared_ptr<BaseShowCaseData>& baseShowCaseData, const ShowCaseTemplateDetails* model,
                        bool isAnimated);
    void ClearStore();
    void CancelAsync();
    void SetLoadingState(bool isActive);
    void SetMoreOffersButtonState(bool isActive);
    void GoTargetShowCase(BaseShowCase* showCase, float speed);

    bool IsStoreReady() const { return _isStoreReady; }
    bool IsLite() const { return isLite; }
    const std::vector<engine::ObjectRef<BaseShowCase>>& ShowCases() const { return _showCaseList; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<framework::billing::IBillingProvider> Billing() const;
    bool IsBought(const BaseShowCaseData& record) const;
    core::Task<void> RefreshAfterDelay(core::CancellationToken token);
    void StartBuild(bool isLite, bool isAnimated);

    std::vector<engine::ObjectRef<BaseShowCase>> _showCaseList;
    std::optional<core::CancellationTokenSource> _cts;
    bool _isStoreReady = false;
    bool isLite = true;
    float animDelay = 0;
    std::weak_ptr<core::DiContainer> _diContainer;
    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<foundation::DataService> _dataService;
    std::shared_ptr<framework::billing::IBillingProvider> billing_;
    core::Task<void> build_;
    core::Task<void> refresh_;
};

} // namespace store
