#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {
Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (self.IsDestroyed()) return;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    if (self.destroying_ || (target && (target->destroying_ || target->IsDestroyed()))) {
        core::Log::ErrorF("Cannot move '{}': it or its new parent is being destroyed", self.name());
        return;
    }
    if (target && target->world_ != self.world_) {
        core::Log::ErrorF("Cannot move '{}' under an object of another world", self.name());
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        core::Log::ErrorF("Cannot move '{}' under its own descendant '{}'", self.name(), target->name());
        return;
    }
    OnParentChanging(newParent, worldPositionStays);
    World& world = *self.world_;
    SceneRegistry& scenes = world.scenes();
    const bool wasActive = self.activeInHierarchy_;
    const int sceneHandle = self.scene().handle();
    if (self.parent_)
        std::erase(self.parent_->children_, &self);
    else
        scenes.RemoveRoot(self.sceneHandle_, self);
    self.parent_ = target;
    if (target) {
        target->children_.push_back(&self);
    } else {
        // A root stays in the scene it was part of.
        self.sceneHandle_ = sceneHandle;
        scenes.AddRoot(sceneHandle, self);
    }
    self.RefreshActiveInHierarchy();
    if (wasActive != self.activeInHierarchy_) world.SyncTree(self);
}

Transform& Transform::root() const {
    const GameObject* o = &gameObject();
    while (o->parent_)
        o = o->parent_;
    return o->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &gameObject(); o; o = o->parent_)
        if (&o->transform() == &ancestor) return true;
    return false;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform& Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range("Transform child index out of range");
    return children[static_cast<std::size_t>(index)]->transform();
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    for (GameObject* child : gameObject().children_)
        out.push_back(&child->transform());
    return out;
}

std::vector<GameObject*>* Transform::Siblings() const {
    GameObject& self = gameObject();
    if (self.parent_) return &self.parent_->children_;
    return self.world_->scenes().Roots(self.sceneHandle_);
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
    auto* list = Siblings();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), &self);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto* list = Siblings();
    if (!list || list->empty()) return;
    auto it = std::find(list->begin(), list->end(), &self);
    if (it == list->end()) return;
    list->erase(it);
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list->size()));
    list->insert(list->begin() + clamped, &self);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localScale_ = other.localScale_;
    localRotationZ_ = other.localRotationZ_;
}

} // namespace engine
