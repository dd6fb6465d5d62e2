#pragma once
// A popup template: a builder for the popup's object tree and the popup types it makes. A template is
// found by its popup's own type or any other type listed for it (a base the callers ask for).
#include <algorithm>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/World.h"

namespace ui {

struct PopupTemplate {
    std::string name; // the root object's name; Create<T> can pick a template by it
    engine::TemplateBuilder builder;
    std::vector<std::type_index> types;

    template <typename T, typename... AlsoAs>
    static PopupTemplate Of(std::string name, engine::TemplateBuilder builder) {
        return PopupTemplate{std::move(name),
                             std::move(builder),
                             {std::type_index(typeid(T)), std::type_index(typeid(AlsoAs))...}};
    }

    bool Makes(std::type_index type) const {
        return std::find(types.begin(), types.end(), type) != types.end();
    }
};

} // namespace ui
