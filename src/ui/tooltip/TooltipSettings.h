#pragma once
// What one tooltip shows and how: the point its arrow targets, where the bubble would rather sit, its
// content, how it closes and how it animates.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace ui {

// Top anchors put the bubble above the target with the down arrow, bottom anchors below it with the
// up arrow; left, centre and right say where along the bubble the arrow sits.
enum class Anchor { TopLeft = 0, TopCenter = 1, TopRight = 2, BottomLeft = 3, BottomCenter = 4, BottomRight = 5 };
enum class ContentType { String = 0, LocalizedString = 1, Sprite = 2, Template = 3 };
// Manuel: closed only by code or the auto-close delay; NoBlocker: touches pass through and any touch
// closes it.
enum class CloseCondition { ClickAnywhere = 0, ClickOutside = 1, Manuel = 2, NoBlocker = 3 };

struct AnimSettings {
    float delay = 0;
    float duration = 0.4f;
    engine::Ease appearEase = engine::Ease::OutBack;
    engine::Ease disappearEase = engine::Ease::InBack;
};

struct TooltipSettings {
    // What the arrow points at: the target's position when there is one, else `position` (world).
    engine::ObjectRef<engine::Transform> target;
    engine::Vector3 position{};
    Anchor preferredAnchor = Anchor::TopLeft;
    engine::Vector2 offset{};
    float appearOffsetY = 0;

    ContentType contentType = ContentType::String;
    std::string text;
    std::string localizedTextID; // table "UI"
    float textSize = 55;
    std::shared_ptr<engine::Sprite> sprite;
    bool preserveAspect = false;
    bool setNativeSize = false;
    engine::TemplateBuilder contentTemplate;
    bool addLayoutElement = false;
    float preferredWidth = 0;
    float preferredHeight = 0;

    CloseCondition closeCondition = CloseCondition::ClickAnywhere;
    float startDelay = 0;
    float autoCloseDelay = -1; // 0 or less: never
    engine::Color backgroundColor{1, 1, 1, 0};

    bool isAnimated = true;
    bool fadeAnim = false;
    AnimSettings fadeSettings;
    bool positionAnim = false;
    AnimSettings positionSettings;
    bool scaleAnim = false;
    AnimSettings scaleSettings;
};

inline bool IsTopAnchor(Anchor anchor) {
    return anchor == Anchor::TopLeft || anchor == Anchor::TopCenter || anchor == Anchor::TopRight;
}

} // namespace ui
