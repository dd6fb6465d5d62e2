/*
 * Draws a texture as a single quad over the element's rectangle, tinted by the graphic's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::setUvRect(Rect rect) {
    uvRect_ = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform& rt = rectTransform();
    // Collapsed anchors add nothing from the parent, so sizeDelta is the whole size.
    rt.setAnchorMax(rt.anchorMin());
    // A 256 by 128 texture with a uvRect 0.5 wide gives 128 by 128.
    rt.setSizeDelta({static_cast<float>(texture_->width()) * uvRect_.width,
                     static_cast<float>(texture_->height()) * uvRect_.height});
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    const Rect r = rectTransform().rect();
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect_.x, uvRect_.y},
                 {uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height}, color());
}

} // namespace engine
