#pragma once
// The offscreen renderer at the reference size with a main camera: the frame a level benchmark draws.
#include <memory>

#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

struct OffscreenFrame {
    engine::FrameLoop loop;
    engine::World world{loop};
    engine::RenderSystem render{loop, CreateBackend()};

    OffscreenFrame() { engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>().setIsMain(true); }
    static std::unique_ptr<engine::IRenderBackend> CreateBackend() {
        engine::Screen::SetResolution(1080, 1920);
        return engine::CreateRenderBackend(engine::RenderBackendKind::Offscreen);
    }
    void Run() {
        loop.RunFrame();
        render.RenderFrame();
    }
};
