#pragma once
// A sprite on a canvas. Types:
//   Simple  the sprite stretched over the rect (fitted inside it, keeping its shape, with
//           preserveAspect)
//   Sliced  nine-slice: the sprite's border stays unscaled, the middle stretches
//   Tiled   the sprite repeated at its native size from the bottom-left corner
//   Filled  part of the sprite by fillAmount (0..1): Horizontal, Vertical, or Radial90/180/360
//           sweeping from fillOrigin, clockwise by default
// Without a sprite it draws a plain rectangle in its colour. It reports the sprite's native size as
// its preferred layout size.
#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    // Drawn in place of sprite while set.
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }
    void setOverrideSprite(std::shared_ptr<Sprite> sprite);

    Type type() const { return type_; }
    void setType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    // Clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool value);
    // Sliced and tiled: whether the middle is drawn.
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool value);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value);
    // Scales the sprite's pixels per unit for Sliced and Tiled drawing.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float value);
    // Hits where the sprite's alpha is below this do not count (0: every point of the rect hits).
    float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void setAlphaHitTestMinimumThreshold(float value) { alphaHitTestMinimumThreshold_ = value; }

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's size in canvas units (point anchors at anchorMin).
    void SetNativeSize();
    // The rect actually drawn for Simple and Filled (smaller with preserveAspect).
    Rect GetDrawingRect() const;

    std::shared_ptr<Texture2D> mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // ILayoutElement: the sprite's native size (its border's size for Sliced and Tiled).
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

private:
    void PopulateSimple(UIMesh& mesh, const Sprite* sprite) const;
    void PopulateSliced(UIMesh& mesh, const Sprite& sprite) const;
    void PopulateTiled(UIMesh& mesh, const Sprite& sprite) const;
    void PopulateFilled(UIMesh& mesh, const Sprite* sprite) const;
    void Changed();

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
    float alphaHitTestMinimumThreshold_ = 0.0f;
};

} // namespace engine
