#pragma once
// A popup template: a builder for the popup's object tree and the popup types it makes. A template is
// found by its popup's own type or any other type listed for it (a base the callers ask for).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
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

// The first of `templates` that makes `type` (any type when none is given) and, with a name given,
// whose root has that name; null when none does. The popup, feedback and tutorial services all look
// their templates up this way.
inline const PopupTemplate* FindTemplate(const std::vector<PopupTemplate>& templates,
                                         std::optional<std::type_index> type, std::string_view name = {}) {
    for (const auto& candidate : templates)
        if ((!type || candidate.Makes(*type)) && (name.empty() || candidate.name == name)) return &candidate;
    return nullptr;
}

} // namespace ui
