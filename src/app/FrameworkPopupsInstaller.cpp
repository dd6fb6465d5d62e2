#include "app/FrameworkPopupsInstaller.h"

#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facade/loading/ILoadingErrorPresenter.h"
#include "framework/session/IBannedPlayerPresenter.h"
#include "ui/framework/FrameworkPopupPresenter.h"
#include "ui/framework/KorvelPopupCanvas.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"

namespace app {

void FrameworkPopupsInstaller::Install(core::DiContainer& container) {
    using framework::FrameworkPopupPresenter;
    container.Resolve<core::SignalBus>()
        ->DeclareSignal<framework::KorvelPopupOnCloseSignal>()
        .OptionalSubscriber();
    container.Bind<FrameworkPopupPresenter>()
        .FromMethod([](core::DiContainer& c) {
            auto& handler = framework::BuildKorvelPopupCanvas(c.Resolve<core::SignalBus>());
            engine::Object::DontDestroyOnLoad(handler.gameObject());
            return std::make_shared<FrameworkPopupPresenter>(&handler);
        })
        .AsSingle();
    container.Bind<framework::IBannedPlayerPresenter>()
        .FromMethod([](core::DiContainer& c) -> std::shared_ptr<framework::IBannedPlayerPresenter> {
            return c.Resolve<FrameworkPopupPresenter>();
        })
        .AsSingle();
    container.Bind<framework::ILoadingErrorPresenter>()
        .FromMethod([](core::DiContainer& c) -> std::shared_ptr<framework::ILoadingErrorPresenter> {
            return c.Resolve<FrameworkPopupPresenter>();
        })
        .AsSingle();
}

} // namespace app
