#include "economy/flow/KorvelFlowInstaller.h"

#include "economy/flow/KorvelFlowHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace economy {

KorvelFlowHandler& KorvelFlowInstaller::MakeFlowHandler(engine::Transform& canvas) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("KorvelFlowHandler", canvas, {0, 0}, {0, 0}));
    rt.SetAsLastSibling();
    return rt.gameObject().AddComponent<KorvelFlowHandler>();
}

void KorvelFlowInstaller::Install(core::DiContainer& container, KorvelFlowHandler& flowHandler) {
    auto shared = std::static_pointer_cast<KorvelFlowHandler>(flowHandler.shared_from_this());
    container.Bind<KorvelFlowHandler>().FromInstance(shared).AsSingle();
}

} // namespace economy
