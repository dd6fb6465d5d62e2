/*
 * Connects the page to an optional store handler: Construct attaches it to the content rectangle,
 * and each later visit asks it to prepare without forcing a rebuild.
 */
#include "screens/home/StorePage.h"

#include "core/di/DiContainer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/home/StorePagePorts.h"

namespace screens {

void StorePage::Construct(core::Optional<IStorePageHandler> storeHandler) {
    foundation::TakeIfGiven(storeHandler_, storeHandler);
    if (storeHandler_ && content) storeHandler_->AttachTo(*content);
}

void StorePage::InjectFrom(core::DiContainer& container) {
    // A repeated injection stops here, so the store is not attached a second time.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void StorePage::OnPageBecameVisible(const HomePanelPageChangedSignal& signal) {
    HomePanelPage::OnPageBecameVisible(signal);
    if (storeHandler_) storeHandler_->TryPrepareStore(false);
}

} // namespace screens
