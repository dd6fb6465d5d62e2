/*
 * Binds the popup handler, the presenter on top of it and the two interfaces the framework asks
 * for its dialogs. The bindings form a chain: an interface resolves to the presenter, the
 * presenter resolves the handler, and the handler's creation builds the canvas. Installing makes
 * no canvas by itself; the first resolve that reaches the handler does.
 */
#include "app/FrameworkPopupsInstaller.h"

#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facade/loading/ILoadingErrorPresenter.h"
#include "framework/session/IBannedPlayerPresenter.h"
#include "ui/framework/FrameworkPopupPresenter.h"
#include "ui/framework/KorvelPopupCanvas.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/KorvelPopupInstaller.h"

namespace app {

void FrameworkPopupsInstaller::Install(core::DiContainer& container) {
    using framework::FrameworkPopupPresenter;
    using framework::KorvelPopupHandler;
    framework::KorvelPopupInstaller::Install(container);
    // One handler for the app's life, on a new framework canvas made when first needed.
    container.Bind<KorvelPopupHandler>()
        .FromMethod([](core::DiContainer& c) {
            auto& handler = framework::BuildKorvelPopupCanvas();
            // The handler is a single of the container, so its object must outlive the scene that
            // was open when it was made.
            engine::Object::DontDestroyOnLoad(handler.gameObject());
            handler.InjectFrom(c);
            // The shared pointer comes from the object itself, so the container joins its existing
            // ownership instead of starting a second count; the cast restores the handler's own
            // type.
            return std::static_pointer_cast<KorvelPopupHandler>(handler.shared_from_this());
        })
        .AsSingle();
    container.Bind<FrameworkPopupPresenter>()
        .FromMethod([](core::DiContainer& c) {
            // The presenter gets a bare pointer and adds no ownership: the handler has to stay
            // alive as long as the presenter is used.
            return std::make_shared<FrameworkPopupPresenter>(c.Resolve<KorvelPopupHandler>().get());
        })
        .AsSingle();
    // Forwards to the presenter's own binding; a new presenter here would give the two interfaces
    // separate objects.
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
