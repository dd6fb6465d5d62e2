// Any PNG a player's device or a reference folder holds reads back as 8-bit RGBA: grey, palette,
// 16-bit, interlaced and opaque files alike; broken or oversized files are refused with a log line.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "engine/render/PngCodec.h"

namespace {

using engine::PngCodec;

// Called by libpng with each piece of output. The io pointer is the vector handed to
// png_set_write_fn, so the file grows in memory.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Given explicitly because libpng would otherwise use its default flush, which treats the io
// pointer as a FILE.
void NoFlush(png_structp) {}

// One file layout and the pixels it must decode to. The rows are packed as PNG stores them, so
// their length depends on the format: 2 bytes for one-bit grey, 32 for 16-bit RGBA.
struct Variant {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparentColour; // a tRNS chunk: palette entry 1 / grey level 0 is see-through
    std::vector<std::uint8_t> rows; // 2x2 pixels in the file's own layout
    std::vector<std::uint8_t> rgba; // what the game should see
};

// Writes a 2x2 picture in the variant's layout with libpng itself.
std::vector<std::uint8_t> Write(const Variant& v, int width = 2, int height = 2) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler of its own, libpng reports a failure by jumping back here. The empty
    // result is what callers assert against.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, width, height, v.bitDepth, v.colorType,
                 v.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{200, 10, 20}, {5, 6, 7}};
    if (v.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    // Alpha by palette index: entry 0 stays opaque and entry 1 vanishes.
    png_byte alpha[2] = {255, 0};
    // Zeroed, so grey level 0 is the one marked as see-through.
    png_color_16 grey{};
    if (v.transparentColour) {
        if (v.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, alpha, 2, nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    // Writes the header chunks, so the palette and transparency have to be set before this.
    png_write_info(png, info);
    // Bytes per row, from the data itself: 32 bytes over 2 rows gives 16. The row data must divide
    // evenly by the height.
    const std::size_t stride = v.rows.size() / height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(v.rows.data() + y * stride));
    // Takes the full picture at once and makes all the Adam7 passes itself, so interlaced variants
    // need no other row order.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngCodecTest, EveryKindOfPngReadsAsRgba) {
    // The expected bytes show the rules: missing alpha becomes 255, grey is copied to three
    // channels, and one-bit 1 becomes 255. In 0x40 the top two bits are 0 and 1, the left and
    // right pixel. A 16-bit sample stored as 1, 99 keeps only its high byte, 1.
    const std::vector<Variant> variants = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false,
         {0, 80, 160, 255},
         {0, 0, 0, 255, 80, 80, 80, 255, 160, 160, 160, 255, 255, 255, 255, 255}},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false,
         {10, 0, 20, 100, 30, 200, 40, 255},
         {10, 10, 10, 0, 20, 20, 20, 100, 30, 30, 30, 200, 40, 40, 40, 255}},
        {"grey with a see-through level", PNG_COLOR_TYPE_GRAY, 8, false, true,
         {0, 90, 90, 0},
         {0, 0, 0, 0, 90, 90, 90, 255, 90, 90, 90, 255, 0, 0, 0, 0}},
        {"one-bit grey", PNG_COLOR_TYPE_GRAY, 1, false, false,
         {0x40, 0x80}, // rows: 0 1 / 1 0
         {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"palette with a see-through entry", PNG_COLOR_TYPE_PALETTE, 8, false, true,
         {0, 1, 1, 0},
         {200, 10, 20, 255, 5, 6, 7, 0, 5, 6, 7, 0, 200, 10, 20, 255}},
        {"16-bit rgba", PNG_COLOR_TYPE_RGBA, 16, false, false,
         {1, 99, 2, 99, 3, 99, 4, 99, 5, 99, 6, 99, 7, 99, 8, 99,
          9, 99, 10, 99, 11, 99, 12, 99, 13, 99, 14, 99, 15, 99, 16, 99},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"interlaced rgba", PNG_COLOR_TYPE_RGBA, 8, true, false,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        const auto bytes = Write(v);
        ASSERT_FALSE(bytes.empty());
        const auto image = PngCodec::Decode(bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels, v.rgba);
    }
}

TEST(PngCodecTest, EncodedPicturesReadBackExactly) {
    // Alpha runs only from 40 to 43, so colours that were multiplied by alpha on the way would not
    // come back exactly.
    engine::RgbaImage image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.Set(x, y, engine::Color32(static_cast<std::uint8_t>(x * 90), static_cast<std::uint8_t>(y * 70), 33,
                                            static_cast<std::uint8_t>(40 + x + y)));
    const auto bytes = PngCodec::Encode(image);
    const auto back = PngCodec::Decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->pixels, image.pixels);
    // A picture without pixels encodes to no bytes at all.
    EXPECT_TRUE(PngCodec::Encode(engine::RgbaImage()).empty());
}

TEST(PngCodecTest, BrokenOrOversizedFilesAreRefused) {
    const Variant rgba{"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false, std::vector<std::uint8_t>(16, 7), {}};
    const auto good = PngCodec::Encode(engine::RgbaImage(2, 2, {7, 7, 7, 7}));
    ASSERT_FALSE(good.empty());
    // The first half keeps the PNG signature, so the refusal has to come from the missing rest.
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> corrupt = good;
    corrupt[corrupt.size() / 2] ^= 0xFF; // a CRC or the compressed data no longer adds up
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    // 20,000 pixels wide: more than any picture the game holds.
    Variant wide = rgba;
    wide.rows = std::vector<std::uint8_t>(20000 * 4, 1);
    // Made by libpng directly, so it is a well-formed file and only its size can be the reason for
    // refusal. One row of 20,000 RGBA pixels is 80,000 bytes.
    const auto tooWide = Write(wide, 20000, 1);
    ASSERT_FALSE(tooWide.empty());
    const std::vector<const std::vector<std::uint8_t>*> refused = {&cut, &corrupt, &notPng, &tooWide};
    for (const auto* bytes : refused)
        EXPECT_FALSE(PngCodec::Decode(*bytes).has_value());
    // No bytes at all must give an empty result too.
    EXPECT_FALSE(PngCodec::Decode({}).has_value());
}

} // namespace
