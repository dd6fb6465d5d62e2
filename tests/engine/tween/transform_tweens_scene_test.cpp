// Shortcut tweens of transforms and rectangle transforms: what each one moves, in which space, and
// that the transform is their target.
#include <cmath>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using tweentest::kTolerance;

namespace {

class TransformTweensTest : public tweentest::TweenTest {
protected:
    // The tile has no parent, so its local and world positions agree until a test adds a parent.
    Transform& NewTransform(Vector3 position = {}) {
        auto& t = GameObject::Create("tile").transform();
        t.setLocalPosition(position);
        return t;
    }
};

// Each component is compared by itself, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST_F(TransformTweensTest, AxisMovesAndScalesChangeOnlyTheirAxis) {
    auto& t = NewTransform({1, 2, 3});
    // The tween must write y alone. If it stored the whole position at its start, it would put x
    // back to 1 and undo the change made halfway through.
    engine::DOLocalMoveY(t, -10, 0.1f);
    engine::DOScale(t, 2, 0.1f);
    RunFrames(3);
    t.setLocalPosition({5, t.localPosition().y, 3}); // someone else moves x meanwhile
    RunFrames(3);
    ExpectNear(t.localPosition(), {5, -10, 3});
    ExpectNear(t.localScale(), {2, 2, 2});

    // Both values start where the first pair of tweens left them, and y and z of the scale have to
    // stay at 2.
    engine::DOScaleX(t, 0.5f, 0.1f);
    engine::DOLocalMove(t, {0, 0, 0}, 0.1f);
    RunFrames(6);
    ExpectNear(t.localScale(), {0.5f, 2, 2});
    ExpectNear(t.localPosition(), {0, 0, 0});
}

TEST_F(TransformTweensTest, RotationTakesTheShortWayRound) {
    auto& t = NewTransform();
    t.setLocalRotationZ(350);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. Turning by the plain
    // difference of -340 would give 180 there.
    engine::DOLocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    RunFrames(30);
    // The angle may be stored as a full turn or more, so whole turns are removed before comparing.
    EXPECT_NEAR(std::fmod(t.localRotationZ(), 360.0f), 0, 1e-3f);
    RunFrames(30);
    EXPECT_NEAR(std::fmod(t.localRotationZ(), 360.0f), 10, 1e-3f);

    // A relative turn is added in full and not shortened, otherwise 360 degrees would be no
    // movement at all. It starts from 10, so halfway is 10 + 180 = 190.
    engine::DOLocalRotate(t, {0, 0, 360}, 0.5f).SetRelative().SetEase(Ease::Linear); // all the way round
    RunFrames(15);
    EXPECT_NEAR(std::fmod(t.localRotationZ(), 360.0f), 190, 1e-2f);
}

TEST_F(TransformTweensTest, WorldMovesGoThroughTheParent) {
    auto& parent = NewTransform({10, 0, 0});
    auto& child = GameObject::Create("child", parent.gameObject()).transform();
    child.setLocalPosition({0, 0, 0});
    // The target is in world space: with the parent at x = 10, reaching world x = 20 means a local
    // x of 10.
    engine::DOMove(child, {20, 5, 0}, 0.5f);
    engine::DORotate(child, {0, 0, 90}, 0.5f);
    RunFrames(30);
    ExpectNear(child.position(), {20, 5, 0});
    ExpectNear(child.localPosition(), {10, 5, 0});
    EXPECT_NEAR(child.rotationZ(), 90, 1e-3f);

    // The world move along one axis keeps the world x of 20 reached before.
    engine::DOMoveY(child, 0, 0.5f);
    RunFrames(30);
    ExpectNear(child.position(), {20, 0, 0});
}

TEST_F(TransformTweensTest, KillingByTheTransformReachesItsShortcuts) {
    auto& t = NewTransform();
    // The pointer is used both as the target of the shortcuts and as an id, so one address has to
    // find all four tweens.
    auto* rect = &t.gameObject().AddComponent<engine::RectTransform>();
    engine::DOLocalMoveX(*rect, 5, 1);
    engine::DOScale(*rect, 3, 1);
    engine::DOAnchorPosY(*rect, 4, 1);
    // This tween has no object as its target, and the id alone must be enough for the kill below
    // to count it as the fourth.
    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).SetId(rect); // an id, not a target
    EXPECT_TRUE(Tween::IsTweening(rect));
    // The rectangle transform seen as a plain transform is the same object.
    EXPECT_EQ(Tween::Kill(static_cast<Transform*>(rect)), 4);
    EXPECT_FALSE(Tween::IsTweening(rect));
}

TEST_F(TransformTweensTest, PunchesAndShakesComeBackToRest) {
    auto& t = NewTransform({3, 4, 0});
    t.setLocalScale({1, 1, 1});
    float farthest = 0;
    // The shake ends where it began, so its final position proves nothing. The largest distance is
    // recorded on every update instead.
    engine::DOShakePosition(t, 0.2f, 8.0f, 15, 90, false, true).OnUpdate([&] {
        farthest = std::fmax(farthest, (t.localPosition() - Vector3(3, 4, 0)).magnitude());
    });
    engine::DOPunchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 5, 2);
    engine::DOPunchRotation(t, {0, 0, 5}, 1, 10, 1).SetEase(Ease::OutCirc);
    // Twelve frames are the whole 0.2 s of the shake, while the 0.3 s and 1 s punches are still
    // running.
    RunFrames(12);
    EXPECT_GT(farthest, 1);
    // The comparison is exact because z must not be written with even a small offset.
    EXPECT_EQ(t.localPosition().z, 0); // a single strength shakes in the plane
    // The total is now 72 frames, or 1.2 s, which is past the longest punch.
    RunFrames(60);
    ExpectNear(t.localPosition(), {3, 4, 0});
    ExpectNear(t.localScale(), {1, 1, 1});
    EXPECT_NEAR(t.localRotationZ(), 0, kTolerance);
}

TEST_F(TransformTweensTest, RectangleShortcutsMoveTheAnchoredPositionAndSize) {
    auto& rect = GameObject::Create("panel").AddComponent<engine::RectTransform>();
    rect.setAnchoredPosition({0, 0});
    rect.setSizeDelta({100, 50});
    // From gives the start, and the 0 passed to the shortcut stays the end. The start is applied
    // during this call and not on the first frame, so the panel does not show at its resting place
    // first.
    engine::DOAnchorPosX(rect, 0, 0.4f).From(1100.0f).SetEase(Ease::OutBack);
    EXPECT_NEAR(rect.anchoredPosition().x, 1100, kTolerance); // placed at once
    engine::DOSizeDelta(rect, {100, 0}, 0.35f);
    // The tweens need 24 and 21 frames, so 30 finish both, including the overshoot past 0.
    RunFrames(30);
    EXPECT_NEAR(rect.anchoredPosition().x, 0, kTolerance);
    EXPECT_NEAR(rect.sizeDelta().y, 0, kTolerance);

    float highest = 0;
    // The jump starts and ends at the same point, so only the height seen during its updates shows
    // that it happened. The peak is 10, and the check asks for more than 5 because frames need not
    // fall on the peak.
    engine::DOJumpAnchorPos(rect, {0, 0}, 10, 1, 0.25f).OnUpdate([&] {
        highest = std::fmax(highest, rect.anchoredPosition().y);
    });
    RunFrames(20);
    EXPECT_GT(highest, 5);
    EXPECT_NEAR(rect.anchoredPosition().y, 0, kTolerance);
}

} // namespace
