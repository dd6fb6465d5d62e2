/*
 * Reads and changes positions, layers and parent links of scene transforms. The position setters
 * read the current world position, replace some components and write the whole vector back. The
 * hierarchy functions recurse, GetLongName upwards through the parents and SetLayer downwards
 * through the children. CenterOnChildren is the one that changes parent links, and it restores
 * them before returning.
 */
#include "foundation/utils/TransformHelpers.h"

#include "engine/ui/Canvas.h"

namespace foundation {
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void SetX(Transform& transform, float x) {
    Vector3 p = transform.position();
    p.x = x;
    transform.setPosition(p);
}

void SetY(Transform& transform, float y) {
    Vector3 p = transform.position();
    p.y = y;
    transform.setPosition(p);
}

void SetZ(Transform& transform, float z) {
    Vector3 p = transform.position();
    p.z = z;
    transform.setPosition(p);
}

void SetXY(Transform& transform, Vector2 xy) {
    SetXY(transform, xy.x, xy.y);
}

void SetXY(Transform& transform, float x, float y) {
    transform.setPosition({x, y, transform.position().z});
}

void SetXZ(Transform& transform, Vector2 xz) {
    // The vector's y component carries the z coordinate.
    SetXZ(transform, xz.x, xz.y);
}

void SetXZ(Transform& transform, float x, float z) {
    transform.setPosition({x, transform.position().y, z});
}

void AddToPosition(Transform& transform, Vector3 delta) {
    transform.setPosition(transform.position() + delta);
}

TransformPose Pose(const Transform& transform) {
    return {transform.position(), transform.rotationZ()};
}

TransformPose LocalPose(const Transform& transform) {
    return {transform.localPosition(), transform.localRotationZ()};
}

void ResetTransformation(Transform& transform) {
    transform.setPosition({});
    transform.setLocalRotationZ(0);
    transform.setLocalScale({1, 1, 1});
}

std::vector<Transform*> GetChildren(const Transform& transform) {
    return transform.children();
}

std::string GetLongName(const Transform* transform) {
    if (!transform) return {};
    // The recursion ends at the null parent with an empty string, so the root's name also gets a
    // leading slash.
    return GetLongName(transform->parent()) + "/" + transform->name();
}

void CenterOnChildren(Transform& aParent) {
    // A separate list is needed because the loop below detaches the children from the parent.
    const std::vector<Transform*> children = aParent.children();
    if (children.empty()) return; // no mean to move to
    Vector3 sum{};
    for (Transform* child : children) {
        sum += child->position();
        // Detached with the world position kept, so that moving the parent doesn't drag the
        // children along.
        child->SetParent(nullptr, true);
    }
    // Children at x = 2 and x = 6 put the parent at x = 4.
    aParent.setPosition(sum / static_cast<float>(children.size()));
    for (Transform* child : children)
        child->SetParent(&aParent, true);
}

void SetLayer(Transform& root, int layer) {
    root.gameObject().setLayer(layer);
    for (Transform* child : root.children())
        SetLayer(*child, layer);
}

bool IsStoredTemplate(const engine::GameObject& gameObject) {
    return gameObject.scene().buildIndex() < 0;
}

bool IsStoredTemplate(const Transform& transform) {
    return IsStoredTemplate(transform.gameObject());
}

Vector3 GetRootCanvasPosition(const Transform& transform) {
    const auto* canvas = transform.GetComponentInParent<engine::Canvas>();
    // The canvas found may be nested in another, so the result is measured against its root
    // canvas.
    const auto* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root) return {};
    return root->transform().InverseTransformPoint(transform.position());
}

} // namespace foundation
