/*
 * Pushes rigid bodies with explosion forces and copies sprite outlines into a polygon collider,
 * then reads the outcome from the components themselves. No frames are run between a push and its
 * check, so the accumulated force is what the call added.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpritePhysicsShapes.h"
#include "foundation/utils/PhysicsHelpers.h"
#include "support/SceneFixture.h"

namespace {
using namespace foundation;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

class PhysicsHelpersTest : public testsupport::SceneFixture {
protected:
    // Each call makes a new object, so a body starts without force from an earlier case.
    Rigidbody2D& Body(Vector3 position) {
        auto& go = GameObject::Create("Body");
        go.transform().setPosition(position);
        return go.AddComponent<Rigidbody2D>();
    }
};

TEST_F(PhysicsHelpersTest, ExplosionForceFallsOffWithDistance) {
    // Inside the radius the push is strength x (1 - distance / radius) along the line from the
    // centre. At (0, -5) that is 10 x (1 - 5/10) = 5 downwards.
    const struct {
        Vector3 position;
        Vector2 force;
    } cases[] = {
        {{2, 0, 0}, {8, 0}},   // a fifth of the radius away: 4/5 of the force
        {{0, -5, 0}, {0, -5}}, // half way
        {{6, 8, 0}, {0, 0}},   // on the rim
        {{30, 0, 0}, {0, 0}},  // outside
        {{0, 0, 0}, {0, 0}},   // at the centre there is no direction
        {{0, 0, 5}, {0, 0}},   // straight behind: the push has no x-y part
    };
    for (const auto& c : cases) {
        Rigidbody2D& body = Body(c.position);
        // Without the last argument there is no lift at all, so the y part comes from the push
        // alone.
        AddExplosionForce(body, 10, {0, 0, 0}, 10);
        EXPECT_NEAR(body.accumulatedForce().x, c.force.x, 1e-4f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(body.accumulatedForce().y, c.force.y, 1e-4f) << c.position.x << "," << c.position.y;
    }
}

TEST_F(PhysicsHelpersTest, UpliftIsAddedWhateverTheDistance) {
    Rigidbody2D& near = Body({5, 0, 0});
    // The push gives 10 x (1 - 5/10) = 5 along x. The expected lift of 8 matches 10 x (1 - 2/10),
    // not 10 x 2.
    AddExplosionForce(near, 10, {0, 0, 0}, 10, 2);
    EXPECT_NEAR(near.accumulatedForce().x, 5, 1e-4f);
    EXPECT_NEAR(near.accumulatedForce().y, 8, 1e-4f);

    Rigidbody2D& far = Body({100, 0, 0});
    AddExplosionForce(far, 10, {0, 0, 0}, 10, 2);
    // Beyond the radius the push is zero, which leaves the lift alone.
    EXPECT_EQ(far.accumulatedForce(), Vector2(0, 8));
    far.ClearForces();
    EXPECT_EQ(far.accumulatedForce(), Vector2(0, 0));
}

TEST_F(PhysicsHelpersTest, ColliderTakesTheSpriteShapes) {
    auto& collider = GameObject::Create("Collider").AddComponent<engine::PolygonCollider2D>();
    // Starting with more paths than the sprite has shapes shows that the update also shrinks the
    // count; a leftover path would make GetPath(2) succeed.
    collider.setPathCount(5);
    engine::SpritePhysicsShapes sprite;
    sprite.shapes = {{{0, 0}, {1, 0}, {0, 1}}, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}};

    UpdatePhysicsShape(collider, sprite);
    ASSERT_EQ(collider.pathCount(), 2);
    EXPECT_EQ(collider.GetPath(0), sprite.shapes[0]);
    EXPECT_EQ(collider.GetPath(1), sprite.shapes[1]);
    EXPECT_THROW(collider.GetPath(2), std::out_of_range);

    // A sprite without shapes clears the collider instead of leaving the old outline.
    UpdatePhysicsShape(collider, engine::SpritePhysicsShapes{});
    EXPECT_EQ(collider.pathCount(), 0);
}

} // namespace
