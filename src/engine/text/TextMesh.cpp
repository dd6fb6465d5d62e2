/*
 * Holds the inputs of a block of world text and turns them into a layout, a bounding box and mesh
 * batches on demand. The setters here store a value and call Changed(), which raises version_;
 * parsed() and layout() each compare a saved version with it and redo their work when it differs.
 * These getters are const but write mutable caches without a lock. Colour is read at mesh time, so
 * changing it needs no new layout.
 */
#include "engine/text/TextMesh.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/text/TextMeshBuilder.h"

namespace engine {

void TextMesh::setText(std::string text) {
    // Setting the same string again leaves version_ alone, so the cached parse and layout stay
    // valid.
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void TextMesh::setFontSize(float size) {
    fontSize_ = size;
    Changed();
}
void TextMesh::setFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}
void TextMesh::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Changed();
}
void TextMesh::setCharacterSpacing(float spacing) {
    characterSpacing_ = spacing;
    Changed();
}
void TextMesh::setEnableWordWrapping(bool wrap) {
    wrap_ = wrap;
    Changed();
}
void TextMesh::setRichText(bool value) {
    richText_ = value;
    Changed();
}
void TextMesh::setRectSize(Vector2 size) {
    rectSize_ = size;
    Changed();
}
void TextMesh::setPivot(Vector2 pivot) {
    pivot_ = pivot;
    Changed();
}
void TextMesh::setSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    sprites_ = std::move(sprites);
    Changed();
}

Rect TextMesh::localRect() const {
    // With the default 20 by 5 rectangle and a pivot of 0.5, 0.5 this gives x = -10 and y = -2.5,
    // which puts the object's position at the centre.
    return {-pivot_.x * rectSize_.x, -pivot_.y * rectSize_.y, rectSize_.x, rectSize_.y};
}

TextLayoutSettings TextMesh::Settings() const {
    TextLayoutSettings s;
    s.characterSpacing = characterSpacing_;
    s.baseSize = fontSize_ / kUnitsPerWorldUnit;
    s.alignment = alignment_;
    s.wrap = wrap_;
    for (const auto& sprite : sprites_) {
        const Rect r = sprite ? sprite->rect() : Rect{};
        // One entry is pushed per sprite, even for a null one, so the indices match sprites_. A
        // null or zero-height sprite counts as square.
        s.spriteAspects.push_back(r.height > 0 ? r.width / r.height : 1.0f);
    }
    return s;
}

const RichText& TextMesh::parsed() const {
    // version_ starts at 1 and the saved version at 0, so the first call parses.
    if (parsedVersion_ != version_) {
        parsed_ = RichText::Parse(text_, fontSize_ / kUnitsPerWorldUnit, richText_, fontStyle_);
        parsedVersion_ = version_;
    }
    return parsed_;
}

const TextLayoutResult& TextMesh::layout() const {
    if (layoutVersion_ != version_) {
        layout_ = TextLayout::Layout(parsed(), Settings(), localRect(), FontService::Instance());
        layoutVersion_ = version_;
    }
    return layout_;
}

float TextMesh::preferredWidth() const {
    return TextLayout::PreferredWidth(parsed(), Settings(), FontService::Instance());
}

float TextMesh::preferredHeight() const {
    if (text_.empty()) return 0;
    return TextLayout::PreferredHeight(parsed(), Settings(), rectSize_.x, FontService::Instance());
}

Bounds TextMesh::bounds() const {
    const Transform& t = transform();
    const auto& l = layout();
    if (l.lines.empty() || l.glyphs.empty()) return Bounds(t.position(), {});
    float x0 = 1e30f, x1 = -1e30f;
    for (const TextLine& line : l.lines) {
        // Lines without glyphs do not widen the box, yet a blank first or last line still sets its
        // top or bottom.
        if (line.glyphCount == 0) continue;
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width);
    }
    const float y1 = l.lines.front().baseline + l.lines.front().ascent;
    const float y0 = l.lines.back().baseline - l.lines.back().descent;
    if (x1 < x0) return Bounds(t.position(), {});
    // All four corners are transformed because under rotation a different corner can be the
    // outermost.
    Bounds b(t.TransformPoint({x0, y0, 0}), {});
    b.Encapsulate(t.TransformPoint({x0, y1, 0}));
    b.Encapsulate(t.TransformPoint({x1, y1, 0}));
    b.Encapsulate(t.TransformPoint({x1, y0, 0}));
    return b;
}

void TextMesh::BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const {
    if (text_.empty()) return;
    TextMeshBuilder::Build(parsed(), layout(), color_, sprites_, pixelsPerUnit, FontService::Instance(), out);
}

} // namespace engine
