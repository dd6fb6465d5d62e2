#pragma once
// The base of everything a canvas draws: a colour, whether the pointer can hit it, an optional
// material (named float parameters such as "_GreyscaleBlend") and the triangles it draws. Its object
// gets a RectTransform when the graphic wakes. Changes of the graphic's own settings mark it dirty
// and bump version(); a change of its rectangle does not, so a mesh cache also compares the rect.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/UIMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture2D;

class Graphic : public Component {
public:
    ~Graphic() override = default;

    Color color() const { return color_; }
    virtual void setColor(Color color);
    // The colour's alpha alone (what alpha tweens of images drive).
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { setColor(color_.WithAlpha(alpha)); }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

    // Null: the default drawing. Shared between graphics until Clone()d.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);
    // Reads a parameter of the material (0 without one); writing makes a material of its own first
    // when the graphic has none.
    float GetMaterialFloat(const std::string& property) const;
    void SetMaterialFloat(const std::string& property, float value);

    // The nearest enabled canvas above (or on) the object, or null.
    Canvas* canvas() const;
    RectTransform& rectTransform() const;

    // The texture the mesh samples (null: vertex colours only).
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    // The triangles in local space; the default is the rect in the graphic's colour.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // False for a graphic that takes part in hit tests but is not to be seen (a mask's hidden shape).
    virtual bool drawsVisibly() const;

    // Hit test at a screen point with the camera of the graphic's canvas (null for overlay): inside
    // the rectangle and every mask above, not under a group that stops raycasts, and accepted by
    // IsRaycastLocationValid. Does not look at raycastTarget or draw order; the raycaster does.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // A hook for finer tests (an image's alpha threshold).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

    bool dirty() const { return dirty_; }
    std::uint64_t version() const { return version_; }
    void SetVerticesDirty();
    void SetMaterialDirty() { SetVerticesDirty(); }
    void SetAllDirty() { SetVerticesDirty(); }
    void ClearDirty() { dirty_ = false; }

protected:
    Graphic() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    bool dirty_ = true;
    std::uint64_t version_ = 1;
};

} // namespace engine
