/*
 * Reads the 2D position from the object's transform, dropping z.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

} // namespace engine
