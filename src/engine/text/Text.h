#pragma once
// A text label on a canvas: UTF-8 text in the pinned font, laid out in its rectangle. Sizes are
// canvas units (fontSize is the em size); character and line spacing are hundredths of an em. With
// richText on, the tag subset of RichText.h is read; off (text a player typed) tags show as written.
// Inline sprites (<sprite=N>) come from `sprites`. Layout reads preferredWidth (the widest line,
// unwrapped) and preferredHeight (the lines wrapped at the current width). Auto-sizing picks the
// largest size in fontSizeMin..fontSizeMax at which the text fits its rectangle.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/PixelMeshSource.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Text : public Graphic, public ILayoutElement, public PixelMeshSource {
public:
    Text() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    float characterSpacing() const { return characterSpacing_; }
    void setCharacterSpacing(float spacing);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool enableWordWrapping() const { return wrap_; }
    void setEnableWordWrapping(bool wrap);
    TextOverflow overflowMode() const { return overflow_; }
    void setOverflowMode(TextOverflow mode);
    bool richText() const { return richText_; }
    void setRichText(bool value);
    bool enableAutoSizing() const { return autoSize_; }
    void setEnableAutoSizing(bool value);
    float fontSizeMin() const { return fontSizeMin_; }
    void setFontSizeMin(float size);
    float fontSizeMax() const { return fontSizeMax_; }
    void setFontSizeMax(float size);

    // The sprites <sprite=N> draws, by index.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    void setSprites(std::vector<std::shared_ptr<Sprite>> sprites);

    // The size auto-sizing chose (fontSize when off).
    float currentFontSize() const;
    // The text as shown, tags removed.
    std::string GetParsedText() const;
    int lineCount() const;
    bool isTextTruncated() const;
    // Width and height of the laid-out lines in the current rectangle.
    Vector2 GetRenderedValues() const;
    // The layout as it stands (recomputed when something changed).
    const TextLayoutResult& layout() const;
    const RichText& parsed() const;
    // Lays out now (the layout is otherwise made when first needed).
    void ForceMeshUpdate();
    // The identifier of the <link> under a local point of the rectangle, if any.
    std::optional<std::string> FindLinkAtLocalPoint(Vector2 localPoint) const;
    // The same for a screen point, seen through `camera` (null for overlay canvases).
    std::optional<std::string> FindLinkAtScreenPoint(Vector2 screenPoint, const Camera* camera) const;

    // ILayoutElement.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // Glyph quads are made at the pixel size they cover (BuildPixelMesh); the plain mesh is empty.
    void PopulateMesh(UIMesh& mesh) const override;
    void BuildPixelMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const override;

private:
    void Changed(bool sizeMayChange = true);
    TextLayoutSettings Settings(float size) const;
    std::vector<float> SpriteAspects() const;

    std::string text_;
    float fontSize_ = 36;
    FontStyle fontStyle_ = FontStyle::Regular;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    float characterSpacing_ = 0;
    float lineSpacing_ = 0;
    bool wrap_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool richText_ = true;
    bool autoSize_ = false;
    float fontSizeMin_ = 18;
    float fontSizeMax_ = 72;
    std::vector<std::shared_ptr<Sprite>> sprites_;

    // Cached parse and layout.
    mutable unsigned settingsVersion_ = 1;
    mutable unsigned parsedVersion_ = 0;
    mutable float parsedSize_ = -1;
    mutable RichText parsed_;
    mutable unsigned layoutVersion_ = 0;
    mutable Rect layoutRect_;
    mutable float layoutSize_ = 0;
    mutable TextLayoutResult layout_;
};

} // namespace engine
