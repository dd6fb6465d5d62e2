/*
 * Assembles a clipped, vertical-only scroll view on an existing rectangle and gives back
 * references to its parts.
 */
#include "ui/scroll/VerticalList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace ui {

VerticalList MakeVerticalList(engine::RectTransform& viewport, float contentWidth) {
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setHorizontal(false);
    scroll.setMovementType(engine::ScrollRect::MovementType::Clamped);
    auto& content = engine::MakeUiElement("Content", viewport, {0, 0}, {contentWidth, 0});
    // A width of 300 applies around a single centre anchor; 0 stretches between the side anchors
    // instead.
    if (contentWidth > 0)
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
    else
        content.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, added height extends downwards.
    content.setPivot({0.5f, 1});
    content.setAnchoredPosition({0, 0});
    scroll.setContent(&content);
    return {scroll, content};
}

} // namespace ui
