/*
 * Supplies the default behaviour of drawn UI elements: a single coloured quad, the lookup of the
 * owning canvas and the pointer hit test. Setters and enabling or disabling all end in
 * SetVerticesDirty, the one place where the dirty flag is set and the version advanced.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() {
    gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    SetVerticesDirty();
}

void Graphic::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // There is no equality check, so assigning the same material again still advances the version.
    SetMaterialDirty();
}

float Graphic::GetMaterialFloat(const std::string& property) const {
    return material_ ? material_->GetFloat(property) : 0.0f;
}

void Graphic::SetMaterialFloat(const std::string& property, float value) {
    // Only a missing material is created here; an existing one is written in place, so graphics
    // sharing it get the value too.
    if (!material_) material_ = Material::Create();
    material_->SetFloat(property, value);
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // An inactive object is passed over, but the climb goes on above it.
        if (!o.activeInHierarchy()) continue;
        for (Canvas* c : o.GetComponents<Canvas>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

RectTransform& Graphic::rectTransform() const {
    return gameObject().AddComponent<RectTransform>();
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    const Rect r = rectTransform().rect();
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color_);
}

bool Graphic::drawsVisibly() const {
    for (const Mask* m : GetComponents<Mask>())
        if (m->enabled() && !m->showMaskGraphic()) return false;
    return true;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera))
        return false;
    // No clip rectangle means nothing is cut off; otherwise the point must lie inside it.
    if (auto clip = EffectiveClipRect(gameObject()); clip && !clip->Contains(screenPoint)) return false;
    if (!EffectiveCanvasGroupState(gameObject()).blocksRaycasts) return false;
    // The overridable test comes last, so overrides only see points that passed the others.
    return IsRaycastLocationValid(screenPoint, eventCamera);
}

bool Graphic::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    // ClearDirty leaves the version alone, so a cache comparing versions still notices a change
    // after the flag was cleared.
    ++version_;
}

} // namespace engine
