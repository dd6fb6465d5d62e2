#pragma once
// Every game object's place in the hierarchy (parent, children in sibling order) and its local
// position, scale and rotation about z. The transform is the object's first component; the UI layer
// swaps in a derived rectangle transform through AddComponent, which keeps the hierarchy and copies
// the local values (CopyFrom).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
public:
    Transform() : Component(Passive{}) {}

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale) { localScale_ = scale; }
    // Degrees about the z axis.
    float localRotationZ() const { return localRotationZ_; }
    void setLocalRotationZ(float degrees) { localRotationZ_ = degrees; }

    Transform* parent() const;
    // Moves the object under `parent` (null: to the root of its scene) as the last child. Refused,
    // with a logged error, when it would make a cycle or the object is being destroyed. The local
    // values are kept; a transform that knows world space may use `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    int childCount() const;
    Transform& GetChild(int index) const; // throws std::out_of_range
    std::vector<Transform*> children() const;

    // The place among the parent's children, or among the scene's root objects for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Takes over another transform's local values when it replaces it.
    virtual void CopyFrom(const Transform& other);

protected:
    // Called before the parent changes, with the new parent (null for the scene root).
    virtual void OnParentChanging(Transform* newParent, bool worldPositionStays) {
        (void)newParent;
        (void)worldPositionStays;
    }

private:
    std::vector<GameObject*>* Siblings() const;

    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
};

} // namespace engine
