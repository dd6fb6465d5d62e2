#pragma once
// A node of a scene: a name, an active flag, a transform (its first component) and more components.
// New objects go to the active scene (or the scene being built) unless they are given a parent.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

class GameObject final : public Object {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    GameObject(PassKey, World& world, std::string name);
    ~GameObject() override;

    static GameObject& Create(std::string name = "New Game Object", Transform* parent = nullptr);
    static GameObject& Create(std::string name, GameObject& parent);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable (and a first Awake) on this object and its children as their state changes.
    void SetActive(bool value);

    Transform& transform() const;
    Scene scene() const;
    World& world() const { return *world_; }

    // Adds a component; on an active object it wakes and enables at once (unless the object is still
    // being built by a template or scene builder). Adding a Transform subtype replaces the transform.
    template <typename T, typename... Args> T& AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only with `includeInactive`.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    // Cancelled when this object is destroyed (at once if it already is).
    core::CancellationToken GetCancellationTokenOnDestroy() const;

private:
    friend class World;
    friend class Transform;

    void ThrowIfReleased() const;
    void AttachComponent(std::shared_ptr<Component> component);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    void RefreshActiveInHierarchy();
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false; // built by a template or scene builder that has not finished
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    int sceneHandle_ = 0; // meaningful for root objects
    std::ptrdiff_t slot_ = -1;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    mutable std::optional<core::CancellationTokenSource> destroySource_;
};

template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    ThrowIfReleased();
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) return *existing;
        auto transform = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *transform;
        ReplaceTransform(std::move(transform));
        return result;
    } else {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *component;
        AttachComponent(std::move(component));
        return result;
    }
}

template <typename T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* p = ComponentCast<T>(c.get())) return p;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* p = ComponentCast<T>(c.get())) out.push_back(p);
    return out;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (const GameObject* child : children_)
        if (auto* p = child->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <typename T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* p = ComponentCast<T>(c.get())) out.push_back(p);
    for (const GameObject* child : children_)
        child->CollectInChildren(out, includeInactive);
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (auto* p = o->GetComponent<T>()) return p;
    }
    return nullptr;
}

// Component shortcuts.
template <typename T> T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <typename T> std::vector<T*> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

// Searches over every live object of the running world.
template <typename T> T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* o : World::Current().LiveObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* p = o->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <typename T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* o : World::Current().LiveObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (T* p : o->GetComponents<T>())
            out.push_back(p);
    }
    return out;
}

} // namespace engine
