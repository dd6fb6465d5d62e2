/*
 * Links a game object to its world, its place in the tree and its components. The object works out
 * its own active state and passes it down to its children, then leaves the resulting callbacks to
 * the world. Components are owned here by shared pointer, with the transform in the first slot and
 * a raw pointer beside it, so both must change together.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>
#include <typeinfo>

namespace engine {

GameObject::GameObject(PassKey, World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components someone still holds must not point back at freed memory.
    for (auto& c : components_)
        c->gameObject_ = nullptr;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& world = parent ? parent->gameObject().world() : World::Current();
    return world.CreateObject(std::move(name), parent);
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
    return Create(std::move(name), &parent.transform());
}

void GameObject::ThrowIfReleased() const {
    if (IsDestroyed()) throw MissingReferenceError("The game object '" + name_ + "' has been destroyed");
}

Transform& GameObject::transform() const {
    return *transform_;
}

// A root alone holds a meaningful scene handle, so a child climbs to the top of its tree for the
// answer.
Scene GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return Scene(root->sceneHandle_);
}

void GameObject::SetActive(bool value) {
    if (IsDestroyed() || activeSelf_ == value) return;
    activeSelf_ = value;
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so the world has
    // nothing to sync.
    if (wasActive != activeInHierarchy_) world_->SyncTree(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (GameObject* child : children_)
        child->RefreshActiveInHierarchy();
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (!c.receivesCallbacks_) return;
    world_->RegisterComponent(c);
    world_->SyncComponent(c);
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    if (typeid(*transform_) != typeid(Transform))
        throw std::logic_error("'" + name_ + "' already has a specialised transform");
    // The new transform copies the old state before the old one loses its owner.
    transform->CopyFrom(*transform_);
    transform->gameObject_ = this;
    std::shared_ptr<Component> old = std::move(components_.front());
    components_.front() = std::move(transform);
    transform_ = static_cast<Transform*>(components_.front().get());
    // Marked destroyed before it is retired, so handles to the old transform report it gone.
    old->destroyed_ = true;
    old->gameObject_ = nullptr;
    world_->Retire(std::move(old));
}

core::CancellationToken GameObject::GetCancellationTokenOnDestroy() const {
    if (IsDestroyed()) return core::CancellationToken::Canceled();
    // The source is made on first request; later calls return tokens from the same one.
    if (!destroySource_) destroySource_.emplace();
    return destroySource_->Token();
}

} // namespace engine
