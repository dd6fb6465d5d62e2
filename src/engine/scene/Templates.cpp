/*
 * Keeps a map from names to builder functions and turns a name into a live object tree. The static
 * Templates calls hold no state: they forward to the registry of the current world, while
 * instantiation under a parent uses that parent's world. A template must therefore be registered
 * in the world where it is instantiated.
 */
#include "engine/scene/Templates.h"

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TemplateRegistry::Register(const std::string& name, TemplateBuilder builder) {
    // An empty builder leaves an earlier registration of the same name in place.
    if (!builder) {
        core::Log::ErrorF("Template '{}' was registered without a builder; ignored", name);
        return;
    }
    // Checked before the assignment, because operator[] creates the entry and the name would then
    // count as registered.
    if (builders_.count(name))
        core::Log::WarningF("Template '{}' was registered again; the new builder replaces it", name);
    builders_[name] = std::move(builder);
}

void TemplateRegistry::RegisterOnce(const std::string& name, TemplateBuilder builder) {
    if (!Has(name)) Register(name, std::move(builder));
}

// The pointer refers into the map: adding other names keeps it valid, but registering the same
// name again overwrites the builder behind it.
const TemplateBuilder* TemplateRegistry::Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, not in order of registration.
std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

void Templates::Register(const std::string& name, TemplateBuilder builder) {
    World::Current().templates().Register(name, std::move(builder));
}

void Templates::RegisterOnce(const std::string& name, TemplateBuilder builder) {
    World::Current().templates().RegisterOnce(name, std::move(builder));
}

bool Templates::Has(const std::string& name) {
    return World::Current().templates().Has(name);
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent,
                                   const InstantiateHook& prepare) {
    // The parent's world wins over the current one, so the new tree and its parent share a world.
    World& world = parent ? parent->gameObject().world() : World::Current();
    const TemplateBuilder* found = world.templates().Find(name);
    if (!found) {
        core::Log::ErrorF("There is no template named '{}'", name);
        return nullptr;
    }
    // A copy: the builder may register templates while it runs.
    TemplateBuilder builder = *found;
    return &world.Instantiate(builder, parent, prepare, name);
}

GameObject* Templates::Instantiate(const std::string& name, GameObject& parent,
                                   const InstantiateHook& prepare) {
    return Instantiate(name, &parent.transform(), prepare);
}

} // namespace engine
