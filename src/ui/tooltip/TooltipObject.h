#pragma once
// The one tooltip on screen: a bubble with an up and a down arrow over a full-screen blocker, with a
// text label, an image and room for a content object. Inactive while no tooltip is shown. Its two
// full-screen buttons (in front of the bubble and behind it) call Disappear.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/tooltip/TooltipSettings.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace ui {

class TooltipService;

class TooltipObject : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    engine::ObjectRef<engine::RectTransform> tooltip;
    engine::ObjectRef<engine::RectTransform> upArrow;
    engine::ObjectRef<engine::RectTransform> downArrow;
    engine::ObjectRef<engine::Text> textLabel;
    engine::ObjectRef<engine::Image> raycastImage;
    engine::ObjectRef<engine::Image> image;
    engine::ObjectRef<engine::Button> frontRaycastButton;
    engine::ObjectRef<engine::Button> backRaycastButton;

    void Construct(core::Optional<TooltipService> tooltipService);
    void InjectFrom(core::DiContainer& container) override;
    void SetService(TooltipService* service) { service_ = service; }

    // Makes the settings' content template inside the bubble.
    void Spawn(const TooltipSettings& settings);
    void Despawn();
    // Closes the tooltip through the service.
    void Disappear();
    engine::GameObject* SpawnedContent() const { return spawned_.Get(); }

private:
    TooltipService* service_ = nullptr;
    engine::ObjectRef<engine::GameObject> spawned_;
};

// The tooltip object of the game, under `parent` (a canvas) and switched off.
TooltipObject& BuildTooltipObject(engine::Transform& parent);

} // namespace ui
