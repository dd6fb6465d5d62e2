#pragma once
// Explosion forces on 2D bodies and collider outlines from sprites.
#include "engine/math/Vector.h"

namespace engine {
class PolygonCollider2D;
class Rigidbody2D;
struct SpritePhysicsShapes;
} // namespace engine

namespace foundation {

// Pushes the body away from `explosionPosition` with a force that falls off linearly to zero at
// `explosionRadius`.
void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vector3 explosionPosition,
                       float explosionRadius);
// Then adds an upward force of (1 - upliftModifier / explosionRadius) * explosionForce, whatever the
// distance.
void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vector3 explosionPosition,
                       float explosionRadius, float upliftModifier);

// One collider path per physics shape of the sprite, in order.
void UpdatePhysicsShape(engine::PolygonCollider2D& collider, const engine::SpritePhysicsShapes& sprite);

} // namespace foundation
