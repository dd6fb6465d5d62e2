#pragma once
// Small operations on scene objects' transforms: world-position setters, poses, hierarchy walks,
// proximity searches and template checks.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace foundation {

// A position with a rotation about z (degrees).
struct TransformPose {
    engine::Vector3 position;
    float rotationZ = 0;
    bool operator==(const TransformPose&) const = default;
};

// World position with one or two components replaced.
void SetX(engine::Transform& transform, float x);
void SetY(engine::Transform& transform, float y);
void SetZ(engine::Transform& transform, float z);
void SetXY(engine::Transform& transform, engine::Vector2 xy);
void SetXY(engine::Transform& transform, float x, float y);
void SetXZ(engine::Transform& transform, engine::Vector2 xz);
void SetXZ(engine::Transform& transform, float x, float z);
void AddToPosition(engine::Transform& transform, engine::Vector3 delta);

TransformPose Pose(const engine::Transform& transform);
TransformPose LocalPose(const engine::Transform& transform);
// World position zero, no local rotation, local scale one.
void ResetTransformation(engine::Transform& transform);

std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);
// "/Root/Panel/Button"; empty for no transform.
std::string GetLongName(const engine::Transform* transform);
// Moves the parent to the mean world position of its direct children while they stay where they
// are. An object without children is left alone.
void CenterOnChildren(engine::Transform& aParent);
// The object and everything below it.
void SetLayer(engine::Transform& root, int layer);

// Components of type T on active objects whose world position is within `proximity` of `transform`.
template <typename T>
std::vector<T*> GetObjectsWithinProximity(const engine::Transform& transform, float proximity) {
    const engine::Vector3 centre = transform.position();
    std::vector<T*> found;
    for (T* candidate : engine::Object::FindObjectsOfType<T>())
        if ((candidate->transform().position() - centre).magnitude() <= proximity) found.push_back(candidate);
    return found;
}

// True for an object whose scene has a negative build index: a stored template, not an object
// placed in a loaded build scene.
bool IsStoredTemplate(const engine::GameObject& gameObject);
bool IsStoredTemplate(const engine::Transform& transform);
// The world position in the local space of the root canvas above; zero without a canvas.
engine::Vector3 GetRootCanvasPosition(const engine::Transform& transform);

} // namespace foundation
