#pragma once
// Sending one handler call to the components of an object, or of its nearest ancestor that handles
// it. Only enabled components on active objects receive calls; a handler that throws is logged and
// the others still run.
#include <exception>
#include <string>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::input {

namespace detail {
void ReportHandlerFailure(const Component& component, const char* what);

template <typename H> bool ShouldSendTo(H* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component && component->isActiveAndEnabled();
}
} // namespace detail

class ExecuteEvents {
public:
    // Whether `target` has an enabled component implementing H.
    template <typename H> static bool CanHandle(const GameObject* target) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        for (H* h : target->GetComponents<H>())
            if (detail::ShouldSendTo(h)) return true;
        return false;
    }

    // `target` itself or the nearest ancestor that can handle H; null when none can.
    template <typename H> static GameObject* GetEventHandler(GameObject* target) {
        for (GameObject* o = target; o && !o->IsDestroyed();) {
            if (CanHandle<H>(o)) return o;
            Transform* parent = o->transform().parent();
            o = parent ? &parent->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Calls `call(handler)` on every enabled H of `target`; returns whether any ran.
    template <typename H, typename F> static bool Execute(GameObject* target, F&& call) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        bool any = false;
        for (H* h : target->GetComponents<H>()) {
            // Checked for each: an earlier handler may have disabled a later one.
            if (!detail::ShouldSendTo(h)) continue;
            any = true;
            try {
                call(*h);
            } catch (const std::exception& e) {
                detail::ReportHandlerFailure(*dynamic_cast<Component*>(h), e.what());
            } catch (...) {
                detail::ReportHandlerFailure(*dynamic_cast<Component*>(h), "unknown failure");
            }
        }
        return any;
    }

    // Executes on the nearest object from `target` upwards that handles H; returns that object.
    template <typename H, typename F> static GameObject* ExecuteHierarchy(GameObject* target, F&& call) {
        GameObject* handler = GetEventHandler<H>(target);
        if (handler) Execute<H>(handler, call);
        return handler;
    }
};

} // namespace engine::input
