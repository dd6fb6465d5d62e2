#pragma once
// A texture on a canvas without a sprite: a render texture's picture or a texture made at run time,
// with the part shown chosen by uvRect (normalised, v up).
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() = default;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> texture);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect rect);
    // Sizes the rect to the texture's pixel size (point anchors at anchorMin).
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    void PopulateMesh(UIMesh& mesh) const override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
