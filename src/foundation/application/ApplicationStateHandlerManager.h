#pragma once
// Relays the application's pause, resume and quit to every IApplicationStateHandler of its container
// (the save service writes its file then). A scene component that the container also starts and
// tears down; the handler list and the quitting flag are class-wide.
#include <memory>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/IInjectable.h"
#include "core/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "foundation/application/IApplicationStateHandler.h"

namespace foundation {

class ApplicationStateHandlerManager : public engine::Component,
                                       public core::IInjectable,
                                       public core::IInitializable,
                                       public core::IDisposable {
public:
    void Construct(std::vector<std::shared_ptr<IApplicationStateHandler>> handlers);
    void InjectFrom(core::DiContainer& container) override;

    // Subscribes the quit relay to the application's quit event.
    void Initialize() override;
    // Relays a quit, then unsubscribes.
    void Dispose() override;

    // Sets IsQuitting and calls every handler's OnQuit in list order. It does not look at IsQuitting
    // first, so a quit event followed by the tear-down calls OnQuit twice.
    static void RaiseOnQuit();
    static bool IsQuitting();
    static void SetIsQuitting(bool value);
    static bool IsPlaying();
    // The handlers that are still alive, in list order (a copy: a handler may end its container).
    static std::vector<std::shared_ptr<IApplicationStateHandler>> Handlers();

    // Earliest start-up, before any scene: no quit relay, not quitting.
    static void RuntimeInitialize();

protected:
    void OnApplicationPause(bool isPaused) override;
    void Update() override;
};

} // namespace foundation
