#pragma once
// Small helpers for screens built in code: an element with point anchors at its parent's centre,
// placed by its centre, stretching an element over its whole parent, a label and a text button.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Text;

inline RectTransform& MakeUiElement(const std::string& name, Transform& parent, Vector2 position,
                                    Vector2 size) {
    auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    rt.setAnchoredPosition(position);
    rt.setSizeDelta(size);
    return rt;
}

inline RectTransform& StretchToParent(RectTransform& rt) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.setAnchoredPosition({0, 0});
    rt.setSizeDelta({0, 0});
    return rt;
}

// A centred, non-interactive label. Rich text is off: labels often show what someone typed or what a
// server sent.
Text& MakeLabel(const std::string& name, Transform& parent, const std::string& text, Vector2 position,
                Vector2 size, float fontSize, Color color);

// A button with a rounded fill and a white caption (its child "Label").
Button& MakeTextButton(const std::string& name, Transform& parent, const std::string& caption,
                       Vector2 position, Vector2 size, Color fill, float fontSize = 48);

} // namespace engine
