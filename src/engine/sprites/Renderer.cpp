/*
 * Keeps one process-wide list of enabled renderers, joined in OnEnable and left in OnDisable, and
 * translates sorting layers between names, ids and order values through SortingLayer.
 */
#include "engine/sprites/Renderer.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/ui/SortingLayer.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

std::string Renderer::sortingLayerName() const {
    const std::string name = SortingLayer::IDToName(sortingLayerId_);
    return name.empty() ? "Default" : name;
}

void Renderer::setSortingLayerName(const std::string& name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        core::Log::WarningF("Renderer: unknown sorting layer \"{}\"; using Default", name);
        sortingLayerId_ = SortingLayer::kDefaultId;
        return;
    }
    sortingLayerId_ = id;
}

int Renderer::sortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingLayerId_);
}

const std::vector<Renderer*>& Renderer::allRenderers() {
    return Registry();
}

void Renderer::OnEnable() {
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    auto& r = Registry();
    // Removing this way keeps the others in the order they were enabled, and does nothing if the
    // renderer is not listed.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

} // namespace engine
