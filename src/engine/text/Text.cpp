/*
 * Keeps a label's settings and answers questions about its text by parsing and laying it out on
 * demand. Changes raise a shared version number through Changed, and parsed() and layout() redo
 * their work when their stored version, size or rectangle no longer matches. The layout picks the
 * auto-sized font size that parsed() then uses, so callers needing both take layout() first. The
 * preferred measures and GetParsedText bypass these caches and parse afresh at the plain font
 * size.
 */
#include "engine/text/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextMeshBuilder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Raising the version makes the cached parse and layout stale. Alignment and overflow mode pass
// false to skip the layout rebuild, because the preferred sizes come out the same whatever those
// two are.
void Text::Changed(bool sizeMayChange) {
    ++settingsVersion_;
    SetVerticesDirty();
    if (!sizeMayChange) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}
void Text::setFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    Changed();
}
void Text::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(false);
}
void Text::setCharacterSpacing(float spacing) {
    if (spacing == characterSpacing_) return;
    characterSpacing_ = spacing;
    Changed();
}
void Text::setLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}
void Text::setEnableWordWrapping(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Changed();
}
void Text::setOverflowMode(TextOverflow mode) {
    if (mode == overflow_) return;
    overflow_ = mode;
    Changed(false);
}
void Text::setRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Changed();
}
void Text::setEnableAutoSizing(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    Changed();
}
void Text::setFontSizeMin(float size) {
    fontSizeMin_ = size;
    Changed();
}
void Text::setFontSizeMax(float size) {
    fontSizeMax_ = size;
    Changed();
}
void Text::setSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    sprites_ = std::move(sprites);
    Changed();
}

std::vector<float> Text::SpriteAspects() const {
    std::vector<float> aspects;
    aspects.reserve(sprites_.size());
    for (const auto& s : sprites_) {
        const Rect r = s ? s->rect() : Rect{};
        // A 64 by 32 sprite gives 2. A rect without positive height counts as square, which also
        // avoids a division by zero.
        aspects.push_back(r.height > 0 ? r.width / r.height : 1.0f);
    }
    return aspects;
}

TextLayoutSettings Text::Settings(float size) const {
    TextLayoutSettings s;
    s.characterSpacing = characterSpacing_;
    s.lineSpacing = lineSpacing_;
    s.baseSize = size;
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.overflow = overflow_;
    s.spriteAspects = SpriteAspects();
    return s;
}

// With auto-sizing on, the size is the one the last layout() chose, so the result is current only
// after layout() has run. Before the first layout that size is 0, and fontSize_ is parsed with
// instead.
const RichText& Text::parsed() const {
    const float size = autoSize_ ? layoutSize_ : fontSize_;
    if (parsedVersion_ != settingsVersion_ || parsedSize_ != size) {
        parsed_ = RichText::Parse(text_, size > 0 ? size : fontSize_, richText_, fontStyle_);
        parsedVersion_ = settingsVersion_;
        parsedSize_ = size;
    }
    return parsed_;
}

const TextLayoutResult& Text::layout() const {
    const Rect rect = rectTransform().rect();
    if (layoutVersion_ == settingsVersion_ && layoutRect_ == rect) return layout_;
    FontService& fonts = FontService::Instance();
    float size = fontSize_;
    if (autoSize_) {
        const float lo0 = std::min(fontSizeMin_, fontSizeMax_), hi0 = std::max(fontSizeMin_, fontSizeMax_);
        auto fitsAt = [&](float s) {
            return TextLayout::Layout(RichText::Parse(text_, s, richText_, fontStyle_), Settings(s), rect,
                                      fonts)
                .fits;
        };
        if (fitsAt(hi0)) {
            size = hi0;
        } else {
            // Bisection raises lo to sizes that fit and lowers hi to sizes that do not. From 18 to
            // 72 the gap falls below 0.01 after 13 halvings. The lower bound itself is not tried,
            // so text that fits at no size ends there.
            float lo = lo0, hi = hi0;
            for (int i = 0; i < 14 && hi - lo > 0.01f; ++i) {
                const float mid = (lo + hi) / 2;
                (fitsAt(mid) ? lo : hi) = mid;
            }
            // Rounding down keeps the result from rising above a size that fit: 23.457 becomes
            // 23.45.
            size = std::floor(lo * 100) / 100;
        }
    }
    // Must be set before the parsed() call below, which reads it to choose the parse size.
    layoutSize_ = size;
    layout_ = TextLayout::Layout(parsed(), Settings(size), rect, fonts);
    layoutVersion_ = settingsVersion_;
    layoutRect_ = rect;
    return layout_;
}

void Text::ForceMeshUpdate() {
    // The settings version starts at 1, so 0 does not match it and layout() recomputes.
    layoutVersion_ = 0;
    layout();
}

float Text::currentFontSize() const {
    // The comma runs layout() first, so layoutSize_ is up to date when read.
    return autoSize_ ? (layout(), layoutSize_) : fontSize_;
}

std::string Text::GetParsedText() const {
    return RichText::Parse(text_, fontSize_, richText_, fontStyle_).PlainText();
}

int Text::lineCount() const {
    // Empty text still lays out as one empty line, so 0 is answered here.
    return text_.empty() ? 0 : static_cast<int>(layout().lines.size());
}

bool Text::isTextTruncated() const {
    return layout().truncated;
}

Vector2 Text::GetRenderedValues() const {
    const auto& l = layout();
    return {l.width, l.height};
}

float Text::preferredWidth() const {
    const RichText text = RichText::Parse(text_, fontSize_, richText_, fontStyle_);
    return TextLayout::PreferredWidth(text, Settings(fontSize_), FontService::Instance());
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0;
    const RichText text = RichText::Parse(text_, fontSize_, richText_, fontStyle_);
    return TextLayout::PreferredHeight(text, Settings(fontSize_), rectTransform().rect().width,
                                       FontService::Instance());
}

std::optional<std::string> Text::FindLinkAtLocalPoint(Vector2 p) const {
    const auto& l = layout();
    const RichText& text = parsed();
    for (const PlacedGlyph& g : l.glyphs) {
        if (g.source >= text.chars.size()) continue;
        const int link = text.chars[g.source].link;
        if (link < 0) continue;
        const TextLine& line = l.lines[g.line];
        // y grows upward, so a line reaches from its baseline minus descent to its baseline plus
        // ascent. A gap left by positive character spacing is no hit, as the advance excludes it.
        if (p.x >= g.pen.x && p.x <= g.pen.x + g.advance && p.y >= line.baseline - line.descent &&
            p.y <= line.baseline + line.ascent)
            return text.links[link];
    }
    return std::nullopt;
}

std::optional<std::string> Text::FindLinkAtScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera,
                                                                  local))
        return std::nullopt;
    return FindLinkAtLocalPoint(local);
}

void Text::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
}

void Text::BuildPixelMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const {
    if (text_.empty()) return;
    // Runs before parsed() so that auto-sized text is parsed at the size this layout chose.
    const auto& l = layout();
    TextMeshBuilder::Build(parsed(), l, color(), sprites_, pixelsPerUnit, FontService::Instance(), out);
}

} // namespace engine
