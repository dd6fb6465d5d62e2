#pragma once
// dynamic_cast from a component to one of its classes (or interfaces), remembered per concrete class:
// the walk of the class hierarchy, with a string comparison of type names at each step, was most of
// what the many component lookups of a drawn frame cost. Where a class's object lies inside an object
// of a given concrete class does not change, so the remembered offset is the cast.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

template <typename T> T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    struct Known {
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    thread_local std::unordered_map<const std::type_info*, Known> known;
    const std::type_info* type = &typeid(*component);
    auto [it, added] = known.try_emplace(type);
    if (added) {
        T* cast = dynamic_cast<T*>(component);
        it->second.is = cast != nullptr;
        if (cast)
            it->second.offset = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
        return cast;
    }
    if (!it->second.is) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + it->second.offset);
}

} // namespace engine
