// Text measurement on the null renderer: what layout groups and size fitters read from labels.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/log/Log.h"
#include "engine/text/FontService.h"
#include "engine/text/Text.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ContentSizeFitter.h"

namespace {

using engine::Text;
using engine::Vector2;

// Checks label sizes, line breaks, glyph positions and tag parsing through numbers, without
// drawing a pixel. The scene tests take a label from MakeLabel, change one setting and compare a
// new measurement with the earlier one, so few of them depend on a font's exact widths. Preferred
// sizes are read straight after a setter, while line counts and rendered sizes are read after
// ForceMeshUpdate. The last tests need no scene: they call the rich text parser directly or build
// a FontService of their own, which keeps a missing font or a crowded atlas away from the shared
// instance.
class TextMeasureTest : public testsupport::RenderFixture {
protected:
    TextMeasureTest() : RenderFixture(engine::RenderBackendKind::Null) {}

    // Each call also makes a new canvas, so a test that calls this in a loop gets an unused label
    // with default settings every time. At the default size one em is 40 units.
    Text& MakeLabel(const std::string& text, float size = 40) {
        auto& canvas = MakeCanvas();
        auto& label =
            MakeRect("Label", canvas.transform(), {0, 0}, {600, 200}).gameObject().AddComponent<Text>();
        label.setFontSize(size);
        label.setText(text);
        return label;
    }
};

// Every string extends the one before it, so each must be strictly wider, the added spaces
// included.
TEST_F(TextMeasureTest, PreferredWidthGrowsWithTheText) {
    Text& label = MakeLabel("a");
    float previous = label.preferredWidth();
    EXPECT_GT(previous, 0);
    for (const char* text : {"ab", "abc", "abc def", "abc def ghij"}) {
        label.setText(text);
        const float width = label.preferredWidth();
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    // Twice the size, twice the width.
    const float at40 = label.preferredWidth();
    label.setFontSize(80);
    // Doubling is allowed an error of one per cent of the width at size 40.
    EXPECT_NEAR(label.preferredWidth(), 2 * at40, 0.01f * at40);
}

TEST_F(TextMeasureTest, AccentedLettersHaveGlyphsAndWidths) {
    auto& fonts = engine::FontService::Instance();
    // Stops here if the fonts cannot be loaded, since every check below would then fail for that
    // one reason.
    ASSERT_TRUE(fonts.available()) << "the DejaVu fonts are missing";
    for (char32_t c : std::u32string(U"ÉéèêëÀàâäÂÄÎîïÔôöÖÙùûüÜÇçÑñßẞÁáÍíÓóÚúÃãÕõÌìÒò¿¡«»€")) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(fonts.Metrics(engine::FontStyle::Regular, c).provided);
        EXPECT_TRUE(fonts.Metrics(engine::FontStyle::Bold, c).provided);
        EXPECT_GT(fonts.Metrics(engine::FontStyle::Regular, c).advance, 0);
    }
    // One accented letter is one character, not two bytes' worth of boxes.
    Text& label = MakeLabel("E");
    const float plain = label.preferredWidth();
    label.setText("É");
    // É takes two bytes in UTF-8. Measured byte by byte it would give two characters and miss the
    // five per cent allowed here.
    EXPECT_NEAR(label.preferredWidth(), plain, 0.05f * plain);
}

TEST_F(TextMeasureTest, CharacterSpacingAddsWidthBetweenCharacters) {
    Text& label = MakeLabel("ABCD", 50);
    const float plain = label.preferredWidth();
    label.setCharacterSpacing(10); // a tenth of an em after each of the first three letters
    // The setting counts hundredths of an em: 10 at size 50 is 5 units a gap, so four letters with
    // three gaps gain 15. Spacing after the last letter would make it 20.
    EXPECT_NEAR(label.preferredWidth(), plain + 3 * 0.1f * 50, 0.01f);
    label.setCharacterSpacing(-10);
    EXPECT_NEAR(label.preferredWidth(), plain - 3 * 0.1f * 50, 0.01f);
}

TEST_F(TextMeasureTest, RichTextTagsCountOnlyWhenShownLiterally) {
    struct Case {
        const char* tagged;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=#FF0000>red</color> text", "red text"},
        {"<color=red>red</color>", "red"},
        {"<color=#7529D4AA>x</color>", "x"},
        {"<b></b>word", "word"},
        {"<link=\"https://x.y\">here</link>", "here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagged);
        // A new label for each case, because rich text is switched off at the end of the loop and
        // would stay off for the next one.
        Text& label = MakeLabel(c.plain);
        const float plain = label.preferredWidth();
        label.setText(c.tagged);
        // Colour and link tags, and a bold pair with nothing inside, must leave no width behind,
        // not even that of an empty character.
        EXPECT_NEAR(label.preferredWidth(), plain, 0.01f);
        EXPECT_EQ(label.GetParsedText(), c.plain);
        label.setRichText(false);
        // The same string is now measured with its tags as ordinary characters, so it must be
        // clearly wider.
        EXPECT_GT(label.preferredWidth(), plain + 1);
        EXPECT_EQ(label.GetParsedText(), c.tagged);
    }
}

TEST_F(TextMeasureTest, UnknownOrBrokenTagsAreShownAsWritten) {
    // Well-formed tags the parser does not know, values it cannot read and a lone bracket all have
    // to come through unchanged, so that a player's or translator's text never loses characters.
    for (const char* text : {"<i>x</i>", "<color=notacolour>x", "a < b", "<size=>x", "<sprite=x>"}) {
        SCOPED_TRACE(text);
        Text& label = MakeLabel(text);
        EXPECT_EQ(label.GetParsedText(), text);
    }
}

TEST_F(TextMeasureTest, BoldIsWiderThanRegular) {
    Text& label = MakeLabel("Bold words");
    const float regular = label.preferredWidth();
    label.setText("<b>Bold words</b>");
    // The margin of five per cent makes sure that a bold face is really measured, not the regular
    // one with rounding noise.
    EXPECT_GT(label.preferredWidth(), regular * 1.05f);
}

TEST_F(TextMeasureTest, SizeTagsChangeTheMeasure) {
    Text& label = MakeLabel("wide", 40);
    const float base = label.preferredWidth();
    const float baseHeight = label.preferredHeight();
    struct Case {
        const char* text;
        float factor;
    };
    // All factors are relative to the label's own size of 40: 1.5em is 60, 50% is 20 and +40 is
    // 80. A plain number replaces the size, whatever the label has.
    const Case cases[] = {
        {"<size=80>wide</size>", 2.0f},  {"<size=20>wide</size>", 0.5f},  {"<size=1.5em>wide</size>", 1.5f},
        {"<size=50%>wide</size>", 0.5f}, {"<size=+40>wide</size>", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.setText(c.text);
        EXPECT_NEAR(label.preferredWidth(), base * c.factor, 0.01f * base);
    }
    // A taller run makes a taller line.
    label.setText("wi<size=80>d</size>e");
    // One letter at 80 among letters at 40 sets the height of the whole line. The limit of 1.5
    // leaves room below a full doubling.
    EXPECT_GT(label.preferredHeight(), baseHeight * 1.5f);
}

TEST_F(TextMeasureTest, InlineSpritesTakeRoomOfTheirShape) {
    Text& label = MakeLabel("<sprite=0>  40");
    // This width includes the room kept for the sprite tag, although the label has no sprite to
    // show for it.
    const float withoutSprites = label.preferredWidth();
    const float em = 40;
    // A sprite the label has no entry for is laid out square, one line high.
    auto& fonts = engine::FontService::Instance();
    // Ascent and descent are fractions of an em, so their sum times 40 is the line's height in
    // units, and for a square sprite also its width.
    const float lineHeight =
        (fonts.ascent(engine::FontStyle::Regular) + fonts.descent(engine::FontStyle::Regular)) * em;
    label.setText("  40");
    // Both strings keep the two spaces and the digits, so these cancel out and only the sprite's
    // room is left.
    EXPECT_NEAR(withoutSprites - label.preferredWidth(), lineHeight, 0.01f);
}

TEST_F(TextMeasureTest, WrappingBreaksAtSpacesWithinTheWidth) {
    Text& label = MakeLabel("one two three four five six seven eight nine ten", 40);
    label.rectTransform().setSizeDelta({300, 400});
    // Builds the lines for the new width before they are counted and inspected.
    label.ForceMeshUpdate();
    EXPECT_GT(label.lineCount(), 2);
    for (const auto& line : label.layout().lines)
        EXPECT_LE(line.width, 300.01f);
    // Each line is one line's height more.
    const float oneLine = label.layout().lines[0].ascent + label.layout().lines[0].descent;
    // The preferred height counts the lines as wrapped at the current width of 300, not the text
    // as a single line.
    EXPECT_NEAR(label.preferredHeight(), oneLine * label.lineCount(), 0.5f);
    // A word longer than the line breaks inside itself.
    label.setText("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    label.ForceMeshUpdate();
    // With no space to break at, the word has to be split, or it would run past the rectangle as
    // one line.
    EXPECT_GT(label.lineCount(), 1);
    // Without wrapping: one line, as wide as the text.
    label.setEnableWordWrapping(false);
    label.ForceMeshUpdate();
    EXPECT_EQ(label.lineCount(), 1);
    // On a single unwrapped line the rendered width and the preferred width must agree, even
    // though the text is wider than the 300 units of its rectangle.
    EXPECT_NEAR(label.GetRenderedValues().x, label.preferredWidth(), 0.01f);
}

TEST_F(TextMeasureTest, LineSpacingAddsRoomBetweenLines) {
    Text& label = MakeLabel("one\ntwo\nthree", 50);
    const float plain = label.preferredHeight();
    label.setLineSpacing(20); // a fifth of an em between each pair of lines
    // Three lines have two gaps: 2 x 0.2 x 50 = 20 units more. Nothing is added above the first
    // line or below the last.
    EXPECT_NEAR(label.preferredHeight(), plain + 2 * 0.2f * 50, 0.01f);
}

TEST_F(TextMeasureTest, TheNineAlignmentsPlaceTheLinesInTheRectangle) {
    using A = engine::TextAlignment;
    struct Case {
        A alignment;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{A::TopLeft, 0, 0},    {A::Top, 1, 0},    {A::TopRight, 2, 0},
                          {A::Left, 0, 1},       {A::Center, 1, 1}, {A::Right, 2, 1},
                          {A::BottomLeft, 0, 2}, {A::Bottom, 1, 2}, {A::BottomRight, 2, 2}};
    // Two lines of different length, so that centring or right alignment of the block as a whole
    // would be caught.
    Text& label = MakeLabel("Short\nA longer line", 40);
    const engine::Rect rect = label.rectTransform().rect();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label.setAlignment(c.alignment);
        const auto& layout = label.layout();
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const auto& line : layout.lines) {
            // Here x is a line's left end, so each line is placed by its own width: a
            // right-aligned line starts its width before xMax.
            const float expectedX = c.column == 0   ? rect.xMin()
                                    : c.column == 1 ? rect.center().x - line.width / 2
                                                    : rect.xMax() - line.width;
            EXPECT_NEAR(line.x, expectedX, 0.01f);
        }
        // The block reaches from the first line's ascent to the last line's descent, with y
        // growing upwards.
        const float top = layout.lines.front().baseline + layout.lines.front().ascent;
        const float bottom = layout.lines.back().baseline - layout.lines.back().descent;
        // The expected top is worked out from the block's own height, so this tests where the
        // block is placed and not how tall it is. For the bottom row the top lies one block height
        // above yMin.
        const float expectedTop = c.row == 0   ? rect.yMax()
                                  : c.row == 1 ? rect.center().y + (top - bottom) / 2
                                               : rect.yMin() + (top - bottom);
        EXPECT_NEAR(top, expectedTop, 0.01f);
    }
}

TEST_F(TextMeasureTest, EllipsisAndTruncationKeepTheTextInsideItsRectangle) {
    Text& label = MakeLabel("A rather long sentence that will not fit", 40);
    // Wrapping has to be off, or the sentence would go on to further lines instead of running out
    // of width.
    label.setEnableWordWrapping(false);
    label.rectTransform().setSizeDelta({300, 60});
    label.setOverflowMode(engine::TextOverflow::Ellipsis);
    label.ForceMeshUpdate();
    EXPECT_TRUE(label.isTextTruncated());
    EXPECT_LE(label.GetRenderedValues().x, 300.01f);
    // The ellipsis is a single character, and it has to fit within the 300 units along with the
    // text before it.
    EXPECT_EQ(label.layout().glyphs.back().code, U'\u2026');
    label.setOverflowMode(engine::TextOverflow::Overflow);
    label.ForceMeshUpdate();
    // The same label must drop its truncated state once overflow is allowed, so the flag may not
    // stick.
    EXPECT_FALSE(label.isTextTruncated());
    EXPECT_GT(label.GetRenderedValues().x, 300);
}

TEST_F(TextMeasureTest, AutoSizingPicksTheLargestSizeThatFits) {
    Text& label = MakeLabel("Fit me in", 40);
    label.setEnableWordWrapping(false);
    label.rectTransform().setSizeDelta({200, 100});
    label.setEnableAutoSizing(true);
    label.setFontSizeMin(10);
    label.setFontSizeMax(100);
    label.ForceMeshUpdate();
    const float chosen = label.currentFontSize();
    // A size strictly between the limits shows that the rectangle decided it and not the minimum
    // or the maximum.
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 100);
    EXPECT_LE(label.GetRenderedValues().x, 200.01f);
    // A little larger would not fit.
    label.setEnableAutoSizing(false);
    // Auto sizing is switched off first so that this size is used as given. Five per cent more
    // must pass the width of 200, so the chosen size lies within five per cent of the largest that
    // fits.
    label.setFontSize(chosen * 1.05f);
    EXPECT_GT(label.preferredWidth(), 200);
}

TEST_F(TextMeasureTest, ASizeFitterFollowsTheTextAtTheEndOfTheFrame) {
    Text& label = MakeLabel("<sprite=0>  40", 40);
    auto& fitter = label.gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.setHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // The fitter changes the rectangle while a frame runs, so the width may be read only
    // afterwards.
    RunFrames(1);
    const float w0 = label.rectTransform().rect().width;
    const float p0 = label.preferredWidth();
    EXPECT_NEAR(w0, p0, 0.01f);
    label.setText("<sprite=0>  1200");
    RunFrames(1);
    // The rectangle widens by exactly the change in the text's width.
    const float w1 = label.rectTransform().rect().width;
    // The sprite's room is the same in both texts, so the difference comes from the digits alone.
    EXPECT_NEAR(w1 - w0, label.preferredWidth() - p0, 0.01f);
    EXPECT_GT(w1, w0);
}

TEST_F(TextMeasureTest, LinksAreFoundUnderAPoint) {
    Text& label = MakeLabel("Read the <link=\"https://example.com/terms\">terms</link> now", 40);
    label.setEnableWordWrapping(false);
    label.ForceMeshUpdate();
    const auto& layout = label.layout();
    const auto& line = layout.lines[0];
    // The middle of the "t" of "terms": the ninth glyph.
    const auto& t = layout.glyphs[9];
    // Glyph indices start at 0 and count spaces but not tags: "Read the " takes 0 to 8, so the
    // link's first letter has index 9. The check guards the point used below.
    ASSERT_EQ(t.code, U't');
    // Half the advance to the right of the pen and 5 units above the baseline lies well inside the
    // letter.
    auto link = label.FindLinkAtLocalPoint({t.pen.x + t.advance / 2, line.baseline + 5});
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(*link, "https://example.com/terms");
    // A point on the first letter is on the same line but before the link, so the line alone must
    // not be enough for a hit.
    EXPECT_FALSE(label.FindLinkAtLocalPoint({layout.glyphs[0].pen.x + 2, line.baseline + 5}).has_value());
}

TEST(FontServiceTest, AMissingFontIsLoggedAndTextMeasuresEmpty) {
    // The capture has to exist before the service, because the missing file is reported while the
    // service is constructed.
    core::LogCapture log;
    engine::FontService missing("/nonexistent/fonts");
    EXPECT_FALSE(missing.available());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "DejaVuSans.ttf is missing"));
    EXPECT_EQ(missing.Metrics(engine::FontStyle::Regular, U'A').advance, 0);
    // Callers must expect a null glyph from a service without fonts, while metrics still come back
    // with an advance of 0.
    EXPECT_EQ(missing.Raster(engine::FontStyle::Regular, U'A', 20), nullptr);
    const auto text = engine::RichText::Parse("Hello", 40, true);
    EXPECT_EQ(engine::TextLayout::PreferredWidth(text, {}, missing), 0);
}

TEST(FontServiceTest, AFullGlyphAtlasStartsAfreshBetweenFrames) {
    // A service of its own on the same folder, so that filling and trimming the atlas leaves the
    // shared one as it is.
    engine::FontService fonts(engine::FontService::Instance().folder());
    ASSERT_TRUE(fonts.available());
    // Large glyphs at ever new sizes, as an animated font size makes them.
    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The size goes up after every 26 letters, from 121 on, so no glyph is asked for twice and
    // each needs new room. The limit on i ends the loop if the page count never passes the
    // maximum, and the check after it then fails.
    for (int size = 120, i = 0; fonts.atlas().pageCount() <= engine::FontService::kMaxPages && i < 20000;
         ++i) {
        if (i % letters.size() == 0) ++size;
        fonts.Raster(engine::FontStyle::Bold, letters[i % letters.size()], size);
    }
    ASSERT_GT(fonts.atlas().pageCount(), engine::FontService::kMaxPages);
    // Drawing glyphs may take the atlas past its maximum, as the check above shows; it is Trim
    // that empties it.
    fonts.Trim();
    EXPECT_EQ(fonts.atlas().pageCount(), 0);
    const auto* glyph = fonts.Raster(engine::FontStyle::Regular, U'A', 40);
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->empty);
    // The first glyph after trimming opens a new first page, so glyphs can be drawn again at once.
    EXPECT_EQ(glyph->slot.page, 0);
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    const auto text = engine::RichText::Parse("a\xC3(b\xE2\x82", 10, true);
    std::u32string codes;
    for (const auto& c : text.chars)
        codes.push_back(c.code);
    // The lead byte C3 lacks its second byte, so it alone is replaced and the bracket after it
    // survives. The cut-off sequence E2 82 at the end gives one replacement for each byte, not one
    // for both.
    EXPECT_EQ(codes, std::u32string(U"a\uFFFD(b\uFFFD\uFFFD"));
}

TEST(RichTextTest, TagsSetColourSizeBoldAndSprites) {
    const auto text =
        engine::RichText::Parse("<color=#7529D4>a<size=30>b</size></color><b>c</b><sprite=2>", 60, true);
    // Three letters and the sprite: a sprite tag takes a place of its own among the characters,
    // and other tags take none.
    ASSERT_EQ(text.chars.size(), 4u);
    EXPECT_TRUE(text.chars[0].hasColor);
    EXPECT_NEAR(text.chars[0].color.r, 0x75 / 255.0f, 1e-4f);
    EXPECT_EQ(text.chars[0].size, 60);
    EXPECT_EQ(text.chars[1].size, 30);
    // The size tag is nested in the colour, so "b" has both, while "c" comes after the closing tag
    // and has no colour.
    EXPECT_TRUE(text.chars[1].hasColor);
    EXPECT_FALSE(text.chars[2].hasColor);
    EXPECT_EQ(text.chars[2].style, engine::FontStyle::Bold);
    EXPECT_EQ(text.chars[3].spriteIndex, 2);
}

} // namespace
