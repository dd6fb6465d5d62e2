/*
 * Gives UI tests a portrait screen of known size and builds canvases and elements in the scene, so
 * that positions can be worked out in pixels. The screen size is set when the fixture is
 * constructed, before a test makes its first canvas. A test makes a canvas first and passes its
 * transform on as the parent of the elements. The macros below compare vectors one component at a
 * time.
 */
#pragma once
// A scene fixture with a 1080 x 1920 screen, fresh sorting layers and helpers to build UI trees.
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "support/SceneFixture.h"

namespace testsupport {

class UiFixture : public SceneFixture {
protected:
    UiFixture() { engine::Screen::SetResolution(1080, 1920); }

    // The reference belongs to a component of the new object, so it is good for as long as that
    // object lives.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", bool withScaler = false) {
        auto& go = engine::GameObject::Create(name);
        auto& canvas = go.AddComponent<engine::Canvas>();
        if (withScaler) go.AddComponent<engine::CanvasScaler>();
        return canvas;
    }

    // A child element with point anchors at the centre, pivot centred and the given size.
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent,
                                    engine::Vector2 size = {100, 100}) {
        auto& go = engine::GameObject::Create(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        // Anchors, pivot and position are left as the component starts out.
        rt.setSizeDelta(size);
        return rt;
    }
};

} // namespace testsupport

// Component-wise closeness, reported at the caller's line.
#define EXPECT_VEC2_NEAR(actual, expected, tol)                                                              \
    do {                                                                                                     \
        const engine::Vector2 a_ = (actual), e_ = (expected);                                                \
        EXPECT_NEAR(a_.x, e_.x, tol) << "x of " #actual;                                                     \
        EXPECT_NEAR(a_.y, e_.y, tol) << "y of " #actual;                                                     \
    } while (0)
// Each argument is copied once, so a call passed in runs a single time. A bare brace list does not
// work as an argument, because the preprocessor splits it at its commas; write Vector3(...)
// instead. The loop wrapper makes the macro a single statement.
#define EXPECT_VEC3_NEAR(actual, expected, tol)                                                              \
    do {                                                                                                     \
        const engine::Vector3 a_ = (actual), e_ = (expected);                                                \
        EXPECT_NEAR(a_.x, e_.x, tol) << "x of " #actual;                                                     \
        EXPECT_NEAR(a_.y, e_.y, tol) << "y of " #actual;                                                     \
        EXPECT_NEAR(a_.z, e_.z, tol) << "z of " #actual;                                                     \
    } while (0)
