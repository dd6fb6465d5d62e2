#pragma once
// A scene on a small portrait screen (360 x 640, a third of the 1080 x 1920 reference) with a render
// system on the offscreen backend (or the null one), and helpers to build canvases.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "support/SceneFixture.h"

namespace testsupport {

class RenderFixture : public SceneFixture {
protected:
    explicit RenderFixture(engine::RenderBackendKind kind = engine::RenderBackendKind::Offscreen) {
        engine::Screen::SetResolution(360, 640);
        render = std::make_unique<engine::RenderSystem>(loop, engine::CreateRenderBackend(kind));
    }
    ~RenderFixture() override { render.reset(); }

    // An overlay canvas laid out at the 1080 x 1920 reference.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        auto& go = engine::GameObject::Create(name);
        auto& canvas = go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::CanvasScaler>();
        return canvas;
    }

    // A child with point anchors at the parent's centre, placed by its centre.
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent,
                                    engine::Vector2 position, engine::Vector2 size) {
        auto& go = engine::GameObject::Create(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }

    std::unique_ptr<engine::RenderSystem> render;
};

} // namespace testsupport
