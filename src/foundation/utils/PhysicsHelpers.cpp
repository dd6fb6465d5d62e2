/*
 * Pushes 2D bodies away from a point and copies sprite outlines into a collider. The uplift
 * overload runs the plain one first and then adds its vertical push as a second force.
 */
#include "foundation/utils/PhysicsHelpers.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpritePhysicsShapes.h"
#include "engine/scene/Transform.h"

namespace foundation {
using engine::Vector2;
using engine::Vector3;

void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, Vector3 explosionPosition,
                       float explosionRadius) {
    // The distance includes z although only x and y are pushed, so a depth offset weakens the
    // force.
    const Vector3 d = body.transform().position() - explosionPosition;
    const float dist = d.magnitude();
    const float falloff = 1 - dist / explosionRadius;
    // A body practically at the centre has no direction, so it gets no push instead of a division
    // by zero.
    const Vector3 dir = dist <= 0.00001f ? Vector3{} : d / dist;
    // At distance 2 with radius 8 and force 100, falloff is 0.75 and strength 75.
    const float strength = falloff <= 0 ? 0 : falloff * explosionForce;
    body.AddForce(Vector2{dir.x, dir.y} * strength);
}

void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, Vector3 explosionPosition,
                       float explosionRadius, float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    body.AddForce(Vector2{0, 1} * ((1 - upliftModifier / explosionRadius) * explosionForce));
}

void UpdatePhysicsShape(engine::PolygonCollider2D& collider, const engine::SpritePhysicsShapes& sprite) {
    const int count = sprite.GetPhysicsShapeCount();
    // Set first, so that each index filled below has a path.
    collider.setPathCount(count);
    for (int i = 0; i < count; ++i)
        collider.SetPath(i, sprite.GetPhysicsShape(i));
}

} // namespace foundation
