#pragma once
// A 2D physics body as far as the game drives it: forces added during a frame are summed until the
// physics step (or a test) takes them.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;

    // The body's place is its object's world position.
    Vector2 position() const;

    void AddForce(Vector2 force) { accumulatedForce_ += force; }
    // The sum of the forces added since the last ClearForces.
    Vector2 accumulatedForce() const { return accumulatedForce_; }
    void ClearForces() { accumulatedForce_ = {}; }

private:
    Vector2 accumulatedForce_{};
};

} // namespace engine
