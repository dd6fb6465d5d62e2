// A PNG written in bands of rows reads back as the picture, and a picture given too many or too few
// rows is refused rather than written short: the file it was to replace stays, and no temporary file.
#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/PngWriter.h"
#include "support/TempFolder.h"

namespace {

using engine::Color32;
using engine::RgbaImage;
using engine::RgbaView;

// A view into the image's own pixels, not a copy, so the image must outlive it. For a width of 5,
// top 3 starts at byte 60.
RgbaView Rows(const RgbaImage& image, int top, int rows) {
    return {image.width, rows, image.width * 4, image.pixels.data() + static_cast<std::size_t>(top) * image.width * 4};
}

TEST(PngWriterTest, BandsOfRowsMakeThePicture) {
    RgbaImage image(5, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            image.Set(x, y, Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 30), 90,
                                    static_cast<std::uint8_t>(255 - x)));
    test::TempFolder folder;
    // The test never creates the folder "made", so saving has to.
    engine::PngWriter writer(5, 7, folder.path() / "made" / "bands.png");
    writer.WriteRows(Rows(image, 0, 3));
    writer.WriteRows(Rows(image, 3, 3));
    // The bands add up to 7 rows, and the last is shorter than the others.
    writer.WriteRows(Rows(image, 6, 1));
    ASSERT_TRUE(writer.Save());
    const auto back = engine::PngCodec::Load(folder.path() / "made" / "bands.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(PngWriterTest, TooManyOrTooFewRowsWriteNothing) {
    RgbaImage image(4, 4);
    test::TempFolder folder;
    const auto old = folder.path() / "short.png";
    // A file already in place shows whether a refused save touches its target.
    ASSERT_TRUE(engine::Files::WriteAtomic(old, std::string_view("the picture before")));
    {
        // Four rows for a height of 3. The refusal is checked at Save.
        engine::PngWriter writer(4, 3, folder.path() / "over.png");
        writer.WriteRows(Rows(image, 0, 4));
        EXPECT_FALSE(writer.Save());
    }
    {
        // Only 2 of 4 rows arrive.
        engine::PngWriter writer(4, 4, old);
        writer.WriteRows(Rows(image, 0, 2));
        EXPECT_FALSE(writer.Save());
    }
    {
        // The row count is right here, but the rows are 4 pixels wide and the picture 3.
        engine::PngWriter writer(3, 4, folder.path() / "wide.png");
        writer.WriteRows(Rows(image, 0, 4));
        EXPECT_FALSE(writer.Save());
    }
    EXPECT_EQ(engine::Files::ReadText(old).value_or(""), "the picture before");
    // Listed after each writer's scope has ended, so leftovers from their destruction would show
    // as well.
    const auto left = engine::Files::List(folder.path());
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->size(), 1u) << "only the picture before, no temporary file";
    EXPECT_EQ((*left)[0].name, "short.png");
}

} // namespace
