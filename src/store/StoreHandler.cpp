/*
 * Runs the store view as a chain of cancellable builds: wait for the end of the frame, wait until
 * billing is ready, clear the old tiles, create the new ones. Enabling the view, the more-offers
 * button and a catalog refresh each start such work, and all of it shares the token source in
 * _cts, so a new build cancels the older one and any refresh still waiting. _showCaseList holds
 * the tiles that the next clear destroys. The coroutines test their reference to the component
 * after each wait, because it may be destroyed meanwhile.
 */
#include "store/StoreHandler.h"

#include <algorithm>

#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/input/Finger.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/utils/ScrollViewHelpers.h"
#include "store/showcases/BaseShowCase.h"
#include "ui/buttons/BaseButton.h"

namespace store {

void StoreHandler::Construct(std::shared_ptr<core::DiContainer> diContainer, core::Optional<core::SignalBus> signalBus,
                             core::Optional<foundation::DataService> dataService, core::Optional<StoreData> data,
                             core::Optional<framework::billing::IBillingProvider> billing) {
    // Held weakly, so the view does not keep the container alive; CreateShowCase locks it for each
    // tile.
    _diContainer = diContainer;
    foundation::TakeIfGiven(_signalBus, signalBus);
    foundation::TakeIfGiven(_dataService, dataService);
    foundation::TakeIfGiven(storeData, data);
    foundation::TakeIfGiven(billing_, billing);
}

void StoreHandler::InjectFrom(core::DiContainer& container) { container.Inject(*this); }

// The injected provider wins over the gateway's, and the result is null when there is neither. The
// gateway is asked on each call, so a provider that turns up later is still found by the build's
// wait.
std::shared_ptr<framework::billing::IBillingProvider> StoreHandler::Billing() const {
    if (billing_) return billing_;
    auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    return gateway ? gateway->Services().Billing() : nullptr;
}

// Added here and not in OnEnable, so that switching the view off and on does not add a second
// handler.
void StoreHandler::Awake() {
    Component::Awake();
    if (auto* more = moreOffersButton.Get())
        KeepUntilDestroyed(more->OnPointerClickEvent().Add([this] { OnMoreOffersButtonClicked(); }));
}

void StoreHandler::OnEnable() {
    Component::OnEnable();
    // A store that is already built keeps its tiles when the view is enabled again.
    TryPrepareStore(false);
    // A touch anywhere stops the auto-scroll.
    KeepWhileEnabled(engine::input::TouchInput::OnFingerDown().Add([this](const engine::input::Finger&) { engine::Tween::Kill(this); }));
    if (auto billing = Billing()) KeepWhileEnabled(billing->OnCatalogRefresh().Add([this] { OnCatalogRefresh(); }));
}

void StoreHandler::OnDisable() { Component::OnDisable(); }

// Waiting work is cancelled and the scroll tween, which has this object as its id, is killed
// before the base class tears down.
void StoreHandler::OnDestroy() {
    CancelAsync();
    engine::Tween::Kill(this);
    Component::OnDestroy();
}

// The source is dropped after cancelling, so OnCatalogRefresh sees that it needs a new one instead
// of taking a token that is already cancelled.
void StoreHandler::CancelAsync() {
    if (_cts && !_cts->IsCancellationRequested()) _cts->Cancel();
    _cts.reset();
}

// Cancelling must come before the new source is made; otherwise the older build would go on and
// fill the list as well.
void StoreHandler::StartBuild(bool lite, bool isAnimated) {
    CancelAsync();
    _cts.emplace();
    build_ = PrepareStoreAsync(_cts->Token(), lite, isAnimated);
}

// Goes back to the lite store even when the full one is showing, if forced. While a build is still
// waiting the store is not ready, so a call then restarts it.
void StoreHandler::TryPrepareStore(bool force) {
    if (_isStoreReady && !force) return;
    StartBuild(true, false);
}

core::Task<void> StoreHandler::PrepareStoreAsync(core::CancellationToken cancellationToken, bool lite, bool isAnimated) {
    engine::ObjectRef<StoreHandler> self(this);
    co_await core::Tasks::WaitForEndOfFrame();
    if (!self || cancellationToken.IsCancellationRequested()) co_return;
    // The old tiles stay up during the wait for billing. Asking for the full store hides the
    // button at once; a lite rebuild of a ready store keeps it.
    SetMoreOffersButtonState(_isStoreReady && lite);
    // A named predicate: a lambda made inside the co_await is destroyed twice by GCC 12.
    std::function<bool()> ready = [self] {
        // Answering true ends the wait when the component is gone; the check after the wait then
        // leaves.
        if (!self) return true;
        auto billing = self->Billing();
        return billing && billing->IsReady();
    };
    try {
        co_await core::Tasks::WaitUntil(ready, cancellationToken);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    // Cleared only once billing is ready, so a wait does not empty a filled view. CreateStore
    // appends and does not clear by itself.
    ClearStore();
    CreateStore(lite, isAnimated);
    // A new build starts at the top (the list may have been scrolled, or held only the indicator).
    if (auto* list = content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    // 1 is the top. The layout is rebuilt first because this position is a fraction of the
    // content's height.
    if (auto* scroll = scrollRect.Get()) scroll->setVerticalNormalizedPosition(1);
}

void StoreHandler::OnMoreOffersButtonClicked() {
    if (auto* scroll = scrollRect.Get()) scroll->setVerticalNormalizedPosition(1);
    StartBuild(false, true);
}

void StoreHandler::OnCatalogRefresh() {
    auto billing = Billing();
    if (!billing || !billing->IsReady()) return;
    // Taking the current source's token lets a later build or the destruction of the view cancel
    // this delay too.
    if (!_cts) _cts.emplace();
    refresh_ = RefreshAfterDelay(_cts->Token());
}

core::Task<void> StoreHandler::RefreshAfterDelay(core::CancellationToken token) {
    engine::ObjectRef<StoreHandler> self(this);
    try {
        co_await core::Tasks::Delay(RefreshDelay, token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    ClearStore();
    // isLite is the kind last built. If a lite build fell back to the full store it is false, and
    // the refresh builds the full store again.
    CreateStore(isLite, false);
}

// Only billing products can count as bought, and of these only ones that carry the single-purchase
// key. The key's presence decides, not its value. Without a data service nothing counts as bought.
bool StoreHandler::IsBought(const BaseShowCaseData& record) const {
    const auto* product = dynamic_cast<const IAPShowCaseData*>(&record);
    if (!product || !_dataService) return false;
    const auto properties = product->GetProperties();
    if (!properties.contains(singlePurchaseKey)) return false;
    auto definition = product->ProductDefinition();
    return definition && _dataService->DidPurchaseItem(definition->GetId());
}

namespace {
// A record without a template property gets the section's default tile.
std::string TemplateOf(const BaseShowCaseData& record) {
    const auto properties = record.GetProperties();
    const auto it = properties.find(StoreHandler::templateName);
    return it == properties.end() ? std::string(StoreSectionDetails::DefaultTemplateKey) : it->second;
}
} // namespace

void StoreHandler::CreateStore(bool lite, bool isAnimated) {
    isLite = lite;
    animDelay = 0;
    auto billing = Billing();
    const auto configs = foundation::KorvelFrameworkWrapper::Configs();
    const auto settings = configs ? configs->Data()->StoreSettings() : foundation::StoreSettings{};
    const std::size_t before = _showCaseList.size();
    if (storeData && billing) {
        if (lite) {
            for (const auto& section : settings.storeSectionsLite) {
                const auto* details = storeData->GetSectionByType(section.sectionType);
                if (!details) continue;
                const auto list = details->GetShowCaseDataList(section.priceDirection, *billing);
                const auto& names = section.products;
                auto isNamed = [&names](const BaseShowCaseData& record) {
                    return std::find(names.begin(), names.end(), record.GetName()) != names.end();
                };
                // Decided over the whole list, before bought products are left out. If a section
                // names only "a" and "a" is bought, it shows no tile, even when "b" is still for
                // sale.
                const bool named = std::any_of(list.begin(), list.end(), [&](const auto& r) { return isNamed(*r); });
                for (const auto& record : list) {
                    if (IsBought(*record)) continue;
                    if (named && !isNamed(*record)) continue;
                    CreateShowCase(record, details->ModelFor(TemplateOf(*record)), isAnimated);
                    // With no named product in the list, the first one still for sale is enough:
                    // of p1 (bought), p2 and p3 only p2 is tried.
                    if (!named) break;
                }
            }
        } else {
            for (const auto& section : settings.storeSections) {
                const auto* details = storeData->GetSectionByType(section.sectionType);
                if (!details) continue;
                for (const auto& record : details->GetShowCaseDataList(section.priceDirection, *billing))
                    if (!IsBought(*record)) CreateShowCase(record, details->ModelFor(TemplateOf(*record)), isAnimated);
            }
        }
    }
    // Counts tiles that were really made, since CreateShowCase can return without one.
    const std::size_t built = _showCaseList.size() - before;
    _isStoreReady = built > 0;
    // An empty lite store falls back to the full one. This nests once at most, as the inner call
    // is not lite, and that call also sets the indicator and the button.
    if (built == 0 && lite) {
        CreateStore(false, false);
        return;
    }
    SetLoadingState(built == 0);
    SetMoreOffersButtonState(lite && _isStoreReady);
}

void StoreHandler::CreateShowCase(const std::shared_ptr<BaseShowCaseData>& baseShowCaseData,
                                  const ShowCaseTemplateDetails* model, bool isAnimated) {
    auto* parent = content.Get();
    auto container = _diContainer.lock();
    if (!baseShowCaseData || !model || !parent) return;
    auto* object = engine::Templates::Instantiate(model->model, &parent->transform(),
                                                   container ? foundation::InjectFromHook(container) : engine::InstantiateHook());
    auto* showCase = object ? object->GetComponent<BaseShowCase>() : nullptr;
    if (!showCase) {
        core::Log::WarningF("StoreHandler: the template {} makes no tile", model->model);
        // An object without a tile component must go, or it would stay in the list where
        // ClearStore can't find it.
        if (object) engine::Object::Destroy(*object);
        return;
    }
    object->transform().SetAsLastSibling();
    // Named after what it shows, so a tile can be found by its product.
    if (auto name = baseShowCaseData->GetName(); !name.empty()) object->setName(name);
    showCase->SetData(baseShowCaseData);
    _showCaseList.emplace_back(showCase);
    // The first child slides, not the root, whose place is set by the list's layout.
    if (isAnimated && object->transform().childCount() > 0)
        if (auto* child = object->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>()) {
            auto position = child->anchoredPosition();
            child->setAnchoredPosition({SlideFrom, position.y});
            // The tiles start one after another at 0, 0.1, 0.2 seconds and so on, each sliding
            // from x 1100 to 0 in 0.4 seconds.
            engine::DOAnchorPosX(*child, 0, SlideSeconds).SetDelay(animDelay).SetEase(engine::Ease::OutBack);
        }
    animDelay += SlideStep;
}

void StoreHandler::ClearStore() {
    for (auto& showCase : _showCaseList)
        if (auto* tile = showCase.Get()) engine::Object::Destroy(tile->gameObject());
    _showCaseList.clear();
    _isStoreReady = false;
    SetLoadingState(true);
}

void StoreHandler::SetLoadingState(bool isActive) {
    if (auto* indicator = loading.Get()) indicator->SetActive(isActive);
}

void StoreHandler::SetMoreOffersButtonState(bool isActive) {
    auto* button = moreOffersButton.Get();
    if (!button) return;
    // Tiles are added at the end of the same list, so the button has to be moved behind them again
    // after each build.
    button->transform().SetAsLastSibling();
    button->gameObject().SetActive(isActive);
}

void StoreHandler::GoTargetShowCase(BaseShowCase* showCase, float speed) {
    auto* scroll = scrollRect.Get();
    auto* rect = showCase ? showCase->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!scroll || !rect) return;
    // A tile near either end can't be centred; a target of -0.2 becomes 0, the bottom of the list.
    const float target = std::clamp(foundation::GetScrollToCenter(*scroll, *rect).y, 0.0f, 1.0f);
    engine::Tween::Kill(this);
    engine::ObjectRef<engine::ScrollRect> scrollRef(scroll);
    engine::ObjectRef<BaseShowCase> tile(showCase);
    engine::ObjectRef<StoreHandler> self(this);
    // The time depends on the distance: at speed 0.5 a way of 0.25 takes about half a second. If
    // the tile is destroyed on the way, the signal carries a null pointer, so its receivers have
    // to test it.
    engine::Tween::To([scrollRef] { return scrollRef ? scrollRef->verticalNormalizedPosition() : 0.0f; },
                      [scrollRef](float value) {
                          if (scrollRef) scrollRef->setVerticalNormalizedPosition(value);
                      },
                      target, speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutSine)
        .SetId(this)
        .OnComplete([self, tile] {
            if (self && self->_signalBus) self->_signalBus->TryFire(StoreAutoScrollCompleteSignal{tile.Get()});
        });
}

} // namespace store
