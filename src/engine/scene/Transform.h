#pragma once
// Every game object's place in the hierarchy (parent, children in sibling order) and its local
// position, scale and rotation about z. The transform is the object's first component; the UI layer
// swaps in a derived rectangle transform through AddComponent, which keeps the hierarchy and copies
// the local values (CopyFrom).
//
// World space: the game is 2D with depth, so local-to-world is an Affine2D (rotation about z, scale,
// translation, and z handled on its own). The world map is cached and recomputed on demand; a change
// of local values or of the parent marks the transform and everything below it stale.
#include <string>
#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() : Component(Passive{}) {}

    // A rectangle transform derives its local position from its anchors and its parent's rectangle.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vector3 position);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);
    // Degrees about the z axis.
    float localRotationZ() const { return localRotationZ_; }
    void setLocalRotationZ(float degrees);
    void SetLocalPositionAndRotation(Vector3 position, float rotationZDegrees);

    // World space.
    Vector3 position() const;
    void setPosition(Vector3 position);
    // Degrees about z: the sum of the local rotations up the hierarchy.
    float rotationZ() const;
    void setRotationZ(float degrees);
    void SetPositionAndRotation(Vector3 position, float rotationZDegrees);
    // The product of the local scales up the hierarchy, component by component (rotation ignored).
    Vector3 lossyScale() const;

    const Affine2D& localToWorldMatrix() const;
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    // Points: full map. Directions: rotation only, length kept. Vectors: rotation and scale.
    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint(point); }
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return worldToLocalMatrix().MultiplyVector(vector);
    }
    // The world directions of the local x and y axes (unit length).
    Vector3 right() const { return TransformDirection({1, 0, 0}); }
    Vector3 up() const { return TransformDirection({0, 1, 0}); }
    // Moves in world space (relativeToSelf: along the object's own axes).
    void Translate(Vector3 delta, bool relativeToSelf = false);

    Transform* parent() const;
    // Moves the object under `parent` (null: to the root of its scene) as the last child. Refused,
    // with a logged error, when it would make a cycle or the object is being destroyed. With
    // `worldPositionStays` the local values are rewritten so that the world position, rotation and
    // scale stay as they were; otherwise the local values are kept and the object moves with its
    // new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    int childCount() const;
    Transform& GetChild(int index) const; // throws std::out_of_range
    std::vector<Transform*> children() const;
    // The first direct child with this name, or null; "a/b" looks for b under a.
    Transform* Find(const std::string& childName) const;

    // The place among the parent's children, or among the scene's root objects for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Takes over another transform's local values when it replaces it.
    virtual void CopyFrom(const Transform& other);

    // Counts changes to this transform's own values or place (a cheap "has it moved" check).
    unsigned changeCount() const { return changeCount_; }

protected:
    // Called before the parent changes, with the new parent (null for the scene root).
    virtual void OnParentChanging(Transform* newParent, bool worldPositionStays) {
        (void)newParent;
        (void)worldPositionStays;
    }
    // Called while the cached world map is rebuilt, after the parent's is fresh: the place for a
    // derived transform to recompute the local values it derives (a rectangle transform's position).
    virtual void RefreshDerivedLocal() const {}
    // Called when the children or the sibling order of this transform change.
    virtual void OnChildrenChanged() {}

    // Marks this transform and everything below it stale.
    void MarkDirty();
    // Rebuilds the cached world map (and derived local values) when stale.
    void EnsureFresh() const {
        if (dirty_) Refresh();
    }
    bool stale() const { return dirty_; }
    // For derived transforms that keep their own local values.
    void SetLocalPositionRaw(Vector3 p) const { localPosition_ = p; }
    Vector3 LocalPositionRaw() const { return localPosition_; }
    void NoteChange() { ++changeCount_; }

private:
    std::vector<GameObject*>* Siblings() const;
    void Refresh() const;
    static void MarkDirtyTree(GameObject& object);

    mutable Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
    mutable Affine2D localToWorld_{};
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable float rotationZ_ = 0;
    mutable bool dirty_ = true; // invariant: a stale transform's descendants are all stale
    unsigned changeCount_ = 0;
};

} // namespace engine
