/*
 * Keeps local values as the source of truth and derives the world matrix, scale and rotation from
 * them lazily. Setters store a value and mark the subtree stale; world getters call EnsureFresh,
 * which refreshes the ancestors first and then combines parent and local values. World setters
 * convert through the parent and end in the local setters. Hierarchy edits work directly on the
 * child lists held by the game objects, or on the scene's root list for objects without a parent.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// Gives 0 for a divisor within 1e-12 of zero, so a parent flattened on one axis yields a finite
// local scale there instead of infinity or NaN.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
} // namespace

void Transform::setLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::setLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::setLocalRotationZ(float degrees) {
    localRotationZ_ = degrees;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, float rotationZDegrees) {
    // Stored before the call so that the marking done by setLocalPosition covers the rotation as
    // well.
    localRotationZ_ = rotationZDegrees;
    setLocalPosition(position);
}

void Transform::MarkDirty() {
    ++changeCount_;
    // A destroyed transform has no tree to mark any more.
    if (IsDestroyed()) {
        // Only the own flag is set, since the walk below needs a live game object.
        dirty_ = true;
        return;
    }
    MarkDirtyTree(gameObject());
}

void Transform::MarkDirtyTree(GameObject& object) {
    Transform& t = *object.transform_;
    // A stale transform's descendants are stale already.
    if (t.dirty_) return;
    t.dirty_ = true;
    for (GameObject* child : object.children_)
        MarkDirtyTree(*child);
}

void Transform::Refresh() const {
    const Transform* p = parent();
    if (p) p->EnsureFresh();
    // Must run before the matrix is built, because a derived transform may rewrite localPosition_
    // here, and after the parent is fresh, because it may measure itself against the parent.
    RefreshDerivedLocal();
    const Affine2D local = Affine2D::TRS(localPosition_, localRotationZ_, localScale_);
    if (p) {
        localToWorld_ = p->localToWorld_ * local;
        // Scale multiplies per axis and rotation adds: under a parent with scale 2 and rotation
        // 30, a local scale of 3 and rotation of 15 give 6 and 45.
        lossyScale_ = {p->lossyScale_.x * localScale_.x, p->lossyScale_.y * localScale_.y,
                       p->lossyScale_.z * localScale_.z};
        rotationZ_ = p->rotationZ_ + localRotationZ_;
    } else {
        localToWorld_ = local;
        lossyScale_ = localScale_;
        rotationZ_ = localRotationZ_;
    }
    dirty_ = false;
}

const Affine2D& Transform::localToWorldMatrix() const {
    EnsureFresh();
    return localToWorld_;
}

Vector3 Transform::position() const {
    const Affine2D& m = localToWorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
    EnsureFresh();
    return rotationZ_;
}

void Transform::setRotationZ(float degrees) {
    // Rotations add up the hierarchy, so the parent's share is subtracted: a world angle of 90
    // under a parent at 30 stores a local 60.
    const Transform* p = parent();
    setLocalRotationZ(p ? degrees - p->rotationZ() : degrees);
}

void Transform::SetPositionAndRotation(Vector3 world, float rotationZDegrees) {
    setRotationZ(rotationZDegrees);
    setPosition(world);
}

Vector3 Transform::lossyScale() const {
    EnsureFresh();
    return lossyScale_;
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    // Dividing by degrees per radian gives radians. At a rotation of 90, (1, 0, 0) becomes (0, 1,
    // 0); z passes through unchanged.
    const float r = rotationZ() / kRadToDeg;
    const float c = std::cos(r), s = std::sin(r);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y, direction.z};
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // The same rotation with the angle negated, which undoes TransformDirection.
    const float r = -rotationZ() / kRadToDeg;
    const float c = std::cos(r), s = std::sin(r);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y, direction.z};
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    // A relative delta is rotated but not scaled: at a rotation of 90, (2, 0, 0) moves the object
    // 2 world units along y whatever its scale.
    setPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (self.IsDestroyed()) return;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    // Setting the present parent again changes nothing, not even the sibling order, and raises no
    // hooks.
    if (target == self.parent_) return;
    if (self.destroying_ || (target && (target->destroying_ || target->IsDestroyed()))) {
        core::Log::ErrorF("Cannot move '{}': it or its new parent is being destroyed", self.name());
        return;
    }
    if (target && target->world_ != self.world_) {
        core::Log::ErrorF("Cannot move '{}' under an object of another world", self.name());
        return;
    }
    // IsChildOf is also true for the transform itself, so this refuses parenting an object to
    // itself too.
    if (newParent && newParent->IsChildOf(*this)) {
        core::Log::ErrorF("Cannot move '{}' under its own descendant '{}'", self.name(), target->name());
        return;
    }
    OnParentChanging(newParent, worldPositionStays);
    Vector3 worldPosition{}, worldScale{};
    float worldRotation = 0;
    // The world values have to be read while the old parent is still linked; after the relinking
    // they would be computed from the new one.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotationZ();
        worldScale = lossyScale();
    }
    Transform* oldParent = parent();
    World& world = *self.world_;
    SceneRegistry& scenes = world.scenes();
    const bool wasActive = self.activeInHierarchy_;
    // Read before unlinking, so an object that becomes a root can be filed under the scene it
    // belonged to as a child.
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
    // Drops the cached world values, which still reflect the old parent, for the whole subtree.
    MarkDirty();
    if (worldPositionStays) {
        if (newParent) {
            const Vector3 parentScale = newParent->lossyScale();
            // Written without the setters: MarkDirty above left this transform stale, and reading
            // the parent's values does not refresh it. A world scale of 3 under a parent scale of
            // 2 becomes a local 1.5.
            localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
            localRotationZ_ = worldRotation - newParent->rotationZ();
        } else {
            localScale_ = worldScale;
            localRotationZ_ = worldRotation;
        }
        // Converts the saved point through the new parent's inverse matrix.
        setPosition(worldPosition);
    }
    // Both parents are told only after the lists, the link and the local values are in their final
    // state.
    if (oldParent) oldParent->OnChildrenChanged();
    if (newParent) newParent->OnChildrenChanged();
    self.RefreshActiveInHierarchy();
    // The tree is synced only when the move changed the effective active state, for example when
    // an active object goes under an inactive parent.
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
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // number.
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

// The list that holds this object: the parent's children, or the scene's roots. The result can be
// null, which callers check, and edits through it change the real order.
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
    // Clamped against the list without this object, so the index is its final place. Moving A to 2
    // in A, B, C, D leaves B, C, D and gives B, C, A, D; a negative index means first, a too large
    // one last.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list->size()));
    list->insert(list->begin() + clamped, &self);
    // Order does not affect the world matrix, so the change is counted without marking anything
    // stale.
    ++changeCount_;
    if (Transform* p = parent()) p->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::Find(const std::string& childName) const {
    const auto slash = childName.find('/');
    const std::string head = childName.substr(0, slash);
    for (GameObject* child : gameObject().children_) {
        if (child->name() != head) continue;
        if (slash == std::string::npos) return &child->transform();
        // A match on the first part whose subtree lacks the rest does not end the search: with two
        // children named "a", "a/b" is found even if only the second has a "b".
        if (Transform* found = child->transform().Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::CopyFrom(const Transform& other) {
    // Takes the stored value rather than calling the virtual localPosition(), which a derived
    // transform may compute.
    localPosition_ = other.LocalPositionRaw();
    localScale_ = other.localScale_;
    localRotationZ_ = other.localRotationZ_;
    // The children are marked one by one below because this flag is set directly, without a walk;
    // leaving them fresh under a stale parent would break the rule MarkDirtyTree relies on.
    dirty_ = true;
    // The children measured themselves against the transform being replaced.
    if (!other.IsDestroyed())
        for (GameObject* child : other.gameObject().children_)
            MarkDirtyTree(*child);
}

} // namespace engine
