#pragma once
// Small helpers for screens built in code: an element with point anchors at its parent's centre,
// placed by its centre, and stretching an element over its whole parent.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

} // namespace engine
