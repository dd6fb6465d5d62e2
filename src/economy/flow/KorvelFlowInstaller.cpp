#include "economy/flow/KorvelFlowInstaller.h"

#include "economy/flow/KorvelFlowHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/popups/PopupService.h"

namespace economy {

static_assert(KorvelFlowInstaller::FlowSortingOrder > ui::PopupService::DefaultCanvasSortingOrder);

KorvelFlowHandler& KorvelFlowInstaller::MakeFlowHandler(engine::Transform& canvas) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("KorvelFlowHandler", canvas, {0, 0}, {0, 0}));
    rt.SetAsLastSibling();
    // Pieces that leave a popup (the level end's cups, the chest's rewards) fly over it: the handler
    // sorts on its own, above the popup canvas and below the toasts.
    auto& canvasOfItsOwn = rt.gameObject().AddComponent<engine::Canvas>();
    canvasOfItsOwn.setOverrideSorting(true);
    canvasOfItsOwn.setSortingOrder(FlowSortingOrder);
    return rt.gameObject().AddComponent<KorvelFlowHandler>();
}

void KorvelFlowInstaller::Install(core::DiContainer& container, KorvelFlowHandler& flowHandler) {
    auto shared = std::static_pointer_cast<KorvelFlowHandler>(flowHandler.shared_from_this());
    container.Bind<KorvelFlowHandler>().FromInstance(shared).AsSingle();
}

} // namespace economy
