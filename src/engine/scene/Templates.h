#pragma once
// Named object templates (a popup, a tile, a key): builder functions registered once and instantiated
// on demand. An instance's root is named after its template. The world's instantiate hook (and the
// optional per-call `prepare`) see the new tree before it wakes, which is where injection happens.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class GameObject;
class Transform;

class TemplateRegistry {
public:
    // A second registration under the same name replaces the first (and says so in the log).
    void Register(const std::string& name, TemplateBuilder builder);
    // Registers unless a template of that name is there already: the game's template makers run at
    // every scene build and keep what an earlier build (or a test) registered.
    void RegisterOnce(const std::string& name, TemplateBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    const TemplateBuilder* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TemplateBuilder> builders_;
};

// The running world's templates.
struct Templates {
    static void Register(const std::string& name, TemplateBuilder builder);
    static void RegisterOnce(const std::string& name, TemplateBuilder builder);
    static bool Has(const std::string& name);
    // Null (and an error in the log) for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr,
                                   const InstantiateHook& prepare = {});
    static GameObject* Instantiate(const std::string& name, GameObject& parent,
                                   const InstantiateHook& prepare = {});
};

} // namespace engine
