#pragma once
// The store page of the home screen (page 1): a header and a content rectangle that the store fills
// through IStorePageHandler when it is bound; the page asks it to prepare whenever it becomes current.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "screens/home/HomePanelPage.h"

namespace engine {
class RectTransform;
}

namespace screens {

class IStorePageHandler;

class StorePage : public HomePanelPage, public core::IInjectable {
public:
    engine::ObjectRef<engine::RectTransform> content;

    void Construct(core::Optional<IStorePageHandler> storeHandler);
    void InjectFrom(core::DiContainer& container) override;
    IStorePageHandler* StoreHandler() const { return storeHandler_.get(); }

    std::string GetHeaderText() const override { return "Store"; }
    void OnPageBecameVisible(const HomePanelPageChangedSignal& signal) override;

private:
    std::shared_ptr<IStorePageHandler> storeHandler_;
    bool injected_ = false;
};

} // namespace screens
