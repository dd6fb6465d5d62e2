/*
 * Keeps one class-wide list of weak handler references and a quitting flag, and turns pause,
 * resume and quit into calls on those handlers. Construct fills the list, Initialize hooks the
 * engine's quit event, and Dispose relays a quit before unhooking. Each relay walks a fresh list
 * of strong references, so handlers that have ended are skipped and the rest stay alive during the
 * walk.
 */
#include "foundation/application/ApplicationStateHandlerManager.h"

#include <utility>

#include "core/di/DiContainer.h"
#include "core/events/Event.h"
#include "engine/app/Application.h"

namespace foundation {

namespace {
struct ClassState {
    // Weak: the list is class-wide, the handlers belong to their container.
    std::vector<std::weak_ptr<IApplicationStateHandler>> handlers;
    bool isQuitting = false;
    core::Subscription quitting;
};
ClassState& State() {
    static ClassState state;
    return state;
}
} // namespace

void ApplicationStateHandlerManager::Construct(
    std::vector<std::shared_ptr<IApplicationStateHandler>> handlers) {
    // Replaces the earlier list instead of adding to it, so the handlers given last are the ones
    // called.
    State().handlers.assign(handlers.begin(), handlers.end());
}

void ApplicationStateHandlerManager::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void ApplicationStateHandlerManager::Initialize() {
    auto& s = State();
    // The subscription is class-wide: a second Initialize before a Dispose keeps the first one, so
    // the event does not gain a second relay.
    if (!s.quitting) s.quitting = engine::Application::quitting().Add([] { RaiseOnQuit(); });
}

void ApplicationStateHandlerManager::Dispose() {
    RaiseOnQuit();
    State().quitting.Reset();
}

void ApplicationStateHandlerManager::RaiseOnQuit() {
    // Set before the handlers run, so a handler that asks IsQuitting sees true and Update does not
    // raise the quit again.
    State().isQuitting = true;
    for (const auto& handler : ApplicationStateHandlerManager::Handlers())
        handler->OnQuit();
}

bool ApplicationStateHandlerManager::IsQuitting() {
    return State().isQuitting;
}
void ApplicationStateHandlerManager::SetIsQuitting(bool value) {
    State().isQuitting = value;
}
bool ApplicationStateHandlerManager::IsPlaying() {
    return engine::Application::isPlaying();
}

std::vector<std::shared_ptr<IApplicationStateHandler>> ApplicationStateHandlerManager::Handlers() {
    std::vector<std::shared_ptr<IApplicationStateHandler>> live;
    for (const auto& weak : State().handlers)
        if (auto handler = weak.lock()) live.push_back(std::move(handler));
    return live;
}

void ApplicationStateHandlerManager::RuntimeInitialize() {
    State().quitting.Reset();
    State().isQuitting = false;
}

void ApplicationStateHandlerManager::OnApplicationPause(bool isPaused) {
    for (const auto& handler : Handlers()) {
        if (isPaused)
            handler->OnLostFocus();
        else
            handler->OnGainedFocus();
    }
}

void ApplicationStateHandlerManager::Update() {
    if (!engine::Application::isPlaying() && !State().isQuitting) RaiseOnQuit();
}

} // namespace foundation
