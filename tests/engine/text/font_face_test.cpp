// A font file that is not what it should be (empty, not a font, cut short) is logged and text is
// left undrawn, or drawn from what the file holds; nothing reads past the end of what is there.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontService.h"
#include "support/TempFolder.h"

namespace {

using engine::FontService;
using engine::FontStyle;

std::string RegularFontBytes() {
    const auto bytes = engine::Files::ReadText(FontService::Instance().folder() / "DejaVuSans.ttf");
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

TEST(FontFaceTest, ABrokenFontFileIsLoggedOrReadNoFurtherThanItGoes) {
    const std::string font = RegularFontBytes();
    ASSERT_GT(font.size(), 100000u);
    struct Case {
        const char* name;
        std::string bytes;
        bool mayOpen; // FreeType may open a file cut short and fail on the glyphs it lacks
    };
    const Case cases[] = {
        {"empty", "", false},
        {"text", std::string(5000, 'x'), false},
        {"header only", font.substr(0, 12), false},
        {"cut in half", font.substr(0, font.size() / 2), true},
        {"last bytes missing", font.substr(0, font.size() - 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            ASSERT_TRUE(engine::Files::WriteAtomic(folder / name, c.bytes));
        core::LogCapture log;
        FontService fonts(folder.path());
        if (!fonts.available()) {
            EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "DejaVuSans.ttf is no usable font")) << c.name;
            EXPECT_EQ(fonts.Raster(FontStyle::Regular, U'A', 20), nullptr);
            continue;
        }
        EXPECT_TRUE(c.mayOpen);
        for (char32_t code = U'!'; code <= U'~'; ++code)
            for (int size : {1, 12, 40, FontService::kMaxRasterSize}) {
                fonts.Metrics(FontStyle::Regular, code);
                ASSERT_NE(fonts.Raster(FontStyle::Regular, code, size), nullptr);
            }
    }
}

TEST(FontFaceTest, AFaceOpensOnlyOnAFileThatIsThere) {
    engine::FontLibrary library;
    ASSERT_TRUE(library.ok());
    std::string error;
    EXPECT_EQ(engine::FontFace::Open(library, "/nonexistent/font.ttf", 16, engine::FontHinting::Light, error), nullptr);
    EXPECT_NE(error.find("cannot read it"), std::string::npos) << error;
    const auto face = engine::FontFace::Open(library, FontService::Instance().folder() / "DejaVuSans.ttf", 16,
                                             engine::FontHinting::Light, error);
    ASSERT_NE(face, nullptr) << error;
    // A size FreeType refuses leaves the face without one: nothing is drawn until a size is set.
    EXPECT_FALSE(face->SetPixelSize(100000, error));
    engine::GlyphCoverage glyph;
    EXPECT_FALSE(face->Rasterize(U'A', glyph));
    ASSERT_TRUE(face->SetPixelSize(16, error)) << error;
    ASSERT_TRUE(face->Rasterize(U'A', glyph));
    EXPECT_FALSE(glyph.empty());
    ASSERT_TRUE(face->Rasterize(U' ', glyph));
    EXPECT_TRUE(glyph.empty());
}

} // namespace
