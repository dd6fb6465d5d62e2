#pragma once
// Text in the world (the letters on the board's cells), drawn by the renderer with the sprites.
// It is laid out in a rectangle of `rectSize` world units around the object's position (placed by
// `pivot`). fontSize follows the usual world-text scale: ten font units per world unit, so a size of
// 10 makes a one-unit em.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Color.h"
#include "engine/sprites/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextMesh : public Renderer {
public:
    static constexpr float kUnitsPerWorldUnit = 10.0f;

    TextMesh() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    float characterSpacing() const { return characterSpacing_; }
    void setCharacterSpacing(float spacing);
    bool enableWordWrapping() const { return wrap_; }
    void setEnableWordWrapping(bool wrap);
    bool richText() const { return richText_; }
    void setRichText(bool value);
    Vector2 rectSize() const { return rectSize_; }
    void setRectSize(Vector2 size);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot);
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    void setSprites(std::vector<std::shared_ptr<Sprite>> sprites);

    // The layout rectangle in local units.
    Rect localRect() const;
    float preferredWidth() const;
    float preferredHeight() const;
    const TextLayoutResult& layout() const;

    // The box around the laid-out lines (zero size at the position when there is no text).
    Bounds bounds() const override;
    void BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;

private:
    void Changed() { ++version_; }
    TextLayoutSettings Settings() const;
    const RichText& parsed() const;

    std::string text_;
    float fontSize_ = 36;
    FontStyle fontStyle_ = FontStyle::Regular;
    Color color_ = Color::white();
    TextAlignment alignment_ = TextAlignment::Center;
    float characterSpacing_ = 0;
    bool wrap_ = true;
    bool richText_ = true;
    Vector2 rectSize_{20, 5};
    Vector2 pivot_{0.5f, 0.5f};
    std::vector<std::shared_ptr<Sprite>> sprites_;

    unsigned version_ = 1;
    mutable unsigned parsedVersion_ = 0;
    mutable RichText parsed_;
    mutable unsigned layoutVersion_ = 0;
    mutable TextLayoutResult layout_;
};

} // namespace engine
