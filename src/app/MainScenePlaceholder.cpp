/*
 * Builds a minimal scene in code: a main camera with a plain background, and a canvas showing one
 * centred title.
 */
#include "app/MainScenePlaceholder.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace app {

void BuildMainScenePlaceholder() {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The scene starts empty, so it has to bring its own camera and mark it as the main one.
    camera.setIsMain(true);
    camera.setBackgroundColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));

    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    auto& title = engine::GameObject::Create("Title", &canvasObject.transform());
    auto& rt = title.AddComponent<engine::RectTransform>();
    // The box is 200 high for text of size 120, which leaves room around the single centred line.
    rt.setSizeDelta({1000, 200});
    auto& text = title.AddComponent<engine::Text>();
    text.setText("Pellum");
    text.setFontSize(120);
    text.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50));
    text.setAlignment(engine::TextAlignment::Center);
}

} // namespace app
