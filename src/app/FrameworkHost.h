#pragma once
// The project-wide context of the running game: the local stand-ins of the parent firm's backend, the
// platform store and the web shop, the framework settings and the project container with the
// framework installed. It ticks the container
// every frame and injects the components of every new scene object that asks for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/PrivacyStandIns.h"
#include "core/di/DiContainer.h"
#include "services/sondel/SondelBackendFault.h"
#include "services/sondel/SondelBackendServer.h"
#include "services/store/StoreFault.h"
#include "services/webshop/WebShopServer.h"

namespace engine {
class FrameLoop;
class World;
} // namespace engine

namespace app {

class FrameworkHost {
public:
    FrameworkHost(engine::FrameLoop& loop, engine::World& world);
    ~FrameworkHost();
    FrameworkHost(const FrameworkHost&) = delete;
    FrameworkHost& operator=(const FrameworkHost&) = delete;

    // Starts the stand-ins and builds and starts the project container (the gateway begins the
    // framework's loading steps).
    // `consentsAnswered`: the backend's new players arrive having answered the privacy dialogs (see
    // SondelPrivacyBackend). `clockStartMs`: the time the backend tells at its start (none: this
    // machine's).
    void Start(const std::string& contentDir, services::SondelBackendFault fault,
               services::store::StoreFault storeFault = services::store::StoreFault::None,
               bool consentsAnswered = false, std::optional<std::int64_t> clockStartMs = std::nullopt);
    // Disposes the container and stops the stand-ins.
    void Stop();

    core::DiContainer& container() { return *container_; }

private:
    engine::FrameLoop& loop_;
    engine::World& world_;
    services::SondelBackendServer backend_;
    services::webshop::WebShopServer shop_;
    PrivacyStandIns privacyStandIns_{loop_};
    std::shared_ptr<core::DiContainer> container_;
    int tickHook_ = 0;
    int lateTickHook_ = 0;
    bool started_ = false;
};

} // namespace app
