/*
 * Keeps an ordered list of named layers in a registry held by the current process context. A
 * layer's id is fixed when it is added, while its sorting value is worked out from its present
 * index on each call, so an insertion can change values but not ids. Store ids and ask for values
 * when needed.
 */
#include "engine/ui/SortingLayer.h"

#include <algorithm>

#include "core/context/ProcessContext.h"

namespace engine {

namespace {
struct Layer {
    std::string name;
    int id;
};

struct Registry {
    std::vector<Layer> layers{{"Default", SortingLayer::kDefaultId}};
    int nextId = 1;
};

Registry& registry() {
    return core::ProcessContext::Current().Get<Registry>();
}

int IndexOfName(const std::string& name) {
    const auto& layers = registry().layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

int IndexOfId(int id) {
    const auto& layers = registry().layers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<int>(i);
    return -1;
}
} // namespace

int SortingLayer::Add(const std::string& name) {
    if (const int i = IndexOfName(name); i >= 0) return registry().layers[static_cast<std::size_t>(i)].id;
    Registry& r = registry();
    r.layers.push_back({name, r.nextId});
    return r.nextId++;
}

int SortingLayer::AddBefore(const std::string& name, const std::string& before) {
    // A name that already exists keeps its place; it is not moved in front of `before`.
    if (const int i = IndexOfName(name); i >= 0) return registry().layers[static_cast<std::size_t>(i)].id;
    const int at = IndexOfName(before);
    if (at < 0) return Add(name);
    Registry& r = registry();
    // Inserting before "Default" in a fresh registry puts the new layer at index 0 and "Default"
    // at 1, so the new value is 0 - 1 = -1.
    r.layers.insert(r.layers.begin() + at, {name, r.nextId});
    return r.nextId++;
}

bool SortingLayer::Exists(const std::string& name) {
    return IndexOfName(name) >= 0;
}

int SortingLayer::NameToID(const std::string& name) {
    const int i = IndexOfName(name);
    return i < 0 ? -1 : registry().layers[static_cast<std::size_t>(i)].id;
}

std::string SortingLayer::IDToName(int id) {
    const int i = IndexOfId(id);
    return i < 0 ? std::string() : registry().layers[static_cast<std::size_t>(i)].name;
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    return GetLayerValueFromID(NameToID(name));
}

int SortingLayer::GetLayerValueFromID(int id) {
    // An id that no layer has ends up with 0, the same value as "Default".
    const int index = IndexOfId(id);
    const int defaultIndex = IndexOfId(kDefaultId);
    // Values are relative to "Default" (layers inserted below it sort negative).
    return index < 0 ? 0 : index - defaultIndex;
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> out;
    for (const Layer& l : registry().layers)
        out.push_back(l.name);
    return out;
}

} // namespace engine
