#pragma once
// A scene fixture with an event system on its world, a phone-sized screen (1080 x 1920 at 160 dpi,
// so the drag threshold is 10 pixels) and haptics reset. Helpers run exactly the frames a synthetic
// gesture takes, and build overlay canvases whose units are screen pixels, with elements placed by
// their screen rectangle.
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SyntheticInput.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace testsupport {

class InputSceneFixture : public SceneFixture {
protected:
    InputSceneFixture() { engine::Screen::SetDpi(160); }
    // Objects go while the test's own members still exist: widgets raise events (end of edit) as
    // they are disabled, and test handlers write to those members.
    void TearDown() override {
        for (engine::GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }

    void TapScreen(engine::Vector2 point, int pointerId = 0) {
        RunFrames(engine::input::SyntheticInput::TapScreen(point, pointerId));
    }
    // Fails the test when the object cannot be tapped.
    void TapObject(const engine::GameObject& object) {
        const int frames = engine::input::SyntheticInput::TapObject(object);
        ASSERT_GT(frames, 0) << "nothing to tap on " << object.name();
        RunFrames(frames);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int pointerId = 0) {
        RunFrames(engine::input::SyntheticInput::Drag(from, to, frames, pointerId));
    }
    void PressKey(engine::input::KeyCode key) { RunFrames(engine::input::SyntheticInput::PressKey(key)); }
    void TypeText(const std::string& text) { RunFrames(engine::input::SyntheticInput::TypeText(text)); }

    static engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::Canvas>().setSortingOrder(sortingOrder);
        return go;
    }
    // An element covering `screenRect` (bottom-left anchored, so its anchored position is the corner).
    static engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name,
                                        engine::Rect screenRect) {
        auto& go = engine::GameObject::Create(name, parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({screenRect.width, screenRect.height});
        auto* parentRect = dynamic_cast<engine::RectTransform*>(&parent.transform());
        // Children of elements are placed relative to the parent's corner.
        engine::Vector2 origin;
        if (parentRect && !parent.GetComponent<engine::Canvas>()) origin = ScreenCorner(parent);
        rt.setAnchoredPosition({screenRect.x - origin.x, screenRect.y - origin.y});
        return go;
    }
    static engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name,
                                         engine::Rect screenRect) {
        auto& go = MakeRect(parent, name, screenRect);
        go.AddComponent<engine::Image>();
        return go;
    }
    static engine::Vector2 ScreenCorner(engine::GameObject& element) {
        engine::Canvas::ForceUpdateCanvases();
        const auto corners = dynamic_cast<engine::RectTransform&>(element.transform()).GetWorldCorners();
        return {corners[0].x, corners[0].y};
    }

    engine::input::EventSystem events{world};
};

} // namespace testsupport
