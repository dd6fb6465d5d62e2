#pragma once
// A callback bound to a component's method that does nothing once the component is destroyed: for
// buttons and events that may outlive what they call (a popup's own buttons go with it, but a click
// can still arrive in the frame it is destroyed in).
#include <functional>
#include <type_traits>

#include "engine/scene/ObjectRef.h"

namespace engine {

template <typename T, typename Owner, typename... Args>
std::function<void()> CallWhileAlive(T& target, void (Owner::*method)(Args...),
                                     std::type_identity_t<Args>... args) {
    static_assert(std::is_base_of_v<Owner, T>, "the method must be one of the target's");
    ObjectRef<T> ref(&target);
    return [ref, method, args...] {
        if (auto* alive = ref.Get()) (alive->*method)(args...);
    };
}

} // namespace engine
