/*
 * Builds the tooltip's object tree and manages the one content object a template tooltip puts in
 * its bubble. BuildTooltipObject wires both full-screen buttons to Disappear, which hands the
 * request to the service; the service decides whether to close, and calls Spawn and Despawn
 * itself. Without a service a click does nothing.
 */
#include "ui/tooltip/TooltipObject.h"

#include "core/di/DiContainer.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/tooltip/TooltipService.h"

namespace ui {

void TooltipObject::Construct(core::Optional<TooltipService> tooltipService) {
    // A missing service leaves the pointer as it is, so one given through SetService survives.
    if (tooltipService) service_ = tooltipService.get();
}

void TooltipObject::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void TooltipObject::Spawn(const TooltipSettings& settings) {
    // Runs before the checks, so the old content goes even when the new settings have no template.
    Despawn();
    auto* bubble = tooltip.Get();
    if (!settings.contentTemplate || !bubble) return;
    auto& content = engine::World::Current().Instantiate(settings.contentTemplate, bubble, {}, "Content");
    content.transform().setLocalPosition({0, 0, 0});
    content.transform().setLocalRotationZ(0);
    if (settings.addLayoutElement) {
        auto* element = content.GetComponent<engine::LayoutElement>();
        if (!element) element = &content.AddComponent<engine::LayoutElement>();
        element->setPreferredWidth(settings.preferredWidth);
        element->setPreferredHeight(settings.preferredHeight);
    }
    spawned_ = &content;
}

void TooltipObject::Despawn() {
    if (auto* content = spawned_.Get()) engine::Object::Destroy(*content);
    // Cleared at once, so SpawnedContent returns null no matter when the destruction itself takes
    // place.
    spawned_.Reset();
}

void TooltipObject::Disappear() {
    if (service_) service_->Close();
}

namespace {
using engine::Color;

const Color kBubble = Color::FromBytes(0x2C, 0x3E, 0x50);

// A 44 by 44 square turned by 45 degrees, so about 62 units from tip to tip, anchored to the
// middle of the bubble's top or bottom edge. An x of 0 therefore means the bubble's centre.
engine::RectTransform& Arrow(const char* name, engine::RectTransform& bubble, bool top) {
    auto& arrow = engine::MakeUiElement(name, bubble, {0, 0}, {44, 44});
    arrow.SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    arrow.setAnchoredPosition({0, 0});
    arrow.setLocalRotationZ(45);
    arrow.SetAsFirstSibling();
    auto& image = arrow.gameObject().AddComponent<engine::Image>();
    image.setColor(kBubble);
    image.setRaycastTarget(false);
    // Keeps the vertical layout group from stacking the arrow with the text and the image.
    arrow.gameObject().AddComponent<engine::LayoutElement>().setIgnoreLayout(true);
    return arrow;
}

engine::Button& FullScreenButton(const char* name, engine::RectTransform& root) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, root, {0, 0}, {0, 0}));
    // Fully transparent, yet it gives the button a graphic that clicks can hit.
    rt.gameObject().AddComponent<engine::Image>().setColor(Color(0, 0, 0, 0));
    return rt.gameObject().AddComponent<engine::Button>();
}
} // namespace

// Creation order is stacking order: back button, bubble, front button. A click on the bubble
// therefore misses the back button but hits the front one when that is active.
TooltipObject& BuildTooltipObject(engine::Transform& parent) {
    auto& root = engine::StretchToParent(engine::MakeUiElement("TooltipObject", parent, {0, 0}, {0, 0}));
    auto& object = root.gameObject().AddComponent<TooltipObject>();
    object.canvasGroup = &root.gameObject().AddComponent<engine::CanvasGroup>();
    object.raycastImage = &root.gameObject().AddComponent<engine::Image>();
    object.raycastImage->setColor(Color(1, 1, 1, 0));
    object.backRaycastButton = &FullScreenButton("BackRaycastButton", root);

    auto& bubble = engine::MakeUiElement("Tooltip", root, {0, 0}, {640, 160});
    // With anchors and pivot at the lower-left corner, the bubble's position is that corner
    // measured from the root's, and sizeDelta is its real size; TooltipService computes with both.
    bubble.SetAnchors({0, 0}, {0, 0});
    bubble.setPivot({0, 0});
    auto& fill = bubble.gameObject().AddComponent<engine::Image>();
    fill.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 32));
    fill.setType(engine::Image::Type::Sliced);
    fill.setColor(kBubble);
    auto& layout = bubble.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.setPadding({32, 32, 28, 28});
    layout.setChildForceExpandHeight(false);
    bubble.gameObject().AddComponent<engine::ContentSizeFitter>().setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    object.tooltip = &bubble;
    object.upArrow = &Arrow("UpArrow", bubble, true);
    object.downArrow = &Arrow("DownArrow", bubble, false);

    // 576 is the bubble's 640 less the side paddings of 32 each.
    auto& label = engine::MakeLabel("Text", bubble, "", {0, 0}, {576, 100}, 55, Color::white());
    label.setEnableWordWrapping(true);
    object.textLabel = &label;
    auto& picture = engine::MakeUiElement("Image", bubble, {0, 0}, {120, 120});
    object.image = &picture.gameObject().AddComponent<engine::Image>();
    object.image->setRaycastTarget(false);

    object.frontRaycastButton = &FullScreenButton("FrontRaycastButton", root);
    engine::ObjectRef<TooltipObject> self(&object);
    for (auto* button : {object.frontRaycastButton.Get(), object.backRaycastButton.Get()}) {
        button->onClick.Add([self] {
            if (auto* o = self.Get()) o->Disappear();
        }).Forget(); // the buttons go with the object
    }
    root.gameObject().SetActive(false);
    return object;
}

} // namespace ui
