#include "app/DeveloperTools.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "debug/BillingDebugPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/FrameworkPopupPresenter.h"
#include "ui/framework/KorvelPopupCanvas.h"

namespace app {

void InstallDeveloperTools(core::DiContainer& container) {
    auto presenter = container.Resolve<framework::FrameworkPopupPresenter>();
    auto* handler = presenter ? presenter->Handler() : nullptr;
    if (!handler) {
        core::Log::Error("DeveloperTools: the framework popups are not there; no tools");
        return;
    }
    handler->AddTemplate<framework::debug::BillingDebugPopup>(&framework::debug::BillingDebugPopup::BuildTemplate);

    auto& root = engine::GameObject::Create("DeveloperTools");
    engine::Object::DontDestroyOnLoad(root);
    // Under the framework's popups, over every game screen.
    root.AddComponent<engine::Canvas>().setSortingOrder(framework::KorvelPopupCanvasSortingOrder - 1);
    root.AddComponent<engine::CanvasScaler>();
    engine::ObjectRef<framework::KorvelPopupHandler> popups(handler);
    engine::MakeTextButton("Billing", root.transform(), "Billing", {-440, 900}, {180, 80},
                           engine::Color::FromBytes(0x8E, 0x44, 0xAD), 32)
        .onClick.Add([popups] {
            if (auto* h = popups.Get()) h->Show<framework::debug::BillingDebugPopup>();
        })
        .Forget(); // the button's own root, kept for the whole run
    core::Log::Info("DeveloperTools: the billing tester is under the Billing button");
}

} // namespace app
