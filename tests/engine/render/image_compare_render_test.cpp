// The reference comparison itself: tolerance, the share of differing pixels, and the pictures it
// leaves behind on failure.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PngCodec.h"
#include "support/ImageCompare.h"
#include "support/TempFolder.h"

namespace {

using engine::Color32;
using engine::RgbaImage;

// Sets (or clears, with null) the update switch for one test and puts back what was there.
class UpdateSwitch {
public:
    explicit UpdateSwitch(const char* value) {
        if (const char* old = std::getenv("PELLUM_UPDATE_REFERENCES")) previous_ = old;
        if (value)
            ::setenv("PELLUM_UPDATE_REFERENCES", value, 1);
        else
            ::unsetenv("PELLUM_UPDATE_REFERENCES");
    }
    ~UpdateSwitch() {
        if (previous_)
            ::setenv("PELLUM_UPDATE_REFERENCES", previous_->c_str(), 1);
        else
            ::unsetenv("PELLUM_UPDATE_REFERENCES");
    }

private:
    std::optional<std::string> previous_;
};

TEST(ImageCompareTest, ToleranceAndShareDecideAndFailuresLeaveActualAndDiffPictures) {
    UpdateSwitch off(nullptr);
    test::TempFolder folder;
    const auto reference = folder.path() / "ref.png";
    RgbaImage expected(40, 20, {100, 100, 100, 255});
    ASSERT_TRUE(engine::PngCodec::Save(expected, reference));
    const auto out = folder.path() / "out";

    // Every pixel off by less than the tolerance: a match.
    RgbaImage close(40, 20, {106, 94, 100, 255});
    auto r = testsupport::CompareImages(close, reference, out, "close");
    EXPECT_TRUE(r.matches) << r.message;
    EXPECT_EQ(r.maxChannelDifference, 6);
    EXPECT_FALSE(std::filesystem::exists(out / "close.actual.png"));

    // One pixel far off out of 800 is within a 0.2% share; three are not.
    RgbaImage speck = expected;
    speck.Set(3, 3, {255, 0, 0, 255});
    EXPECT_TRUE(testsupport::CompareImages(speck, reference, out, "speck").matches);
    speck.Set(4, 3, {255, 0, 0, 255});
    speck.Set(5, 3, {255, 0, 0, 255});
    r = testsupport::CompareImages(speck, reference, out, "speck");
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("speck.actual.png"), std::string::npos);
    auto diff = engine::PngCodec::Load(out / "speck.diff.png");
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(diff->At(4, 3), Color32(255, 0, 255, 255));
    EXPECT_NE(diff->At(10, 10), Color32(255, 0, 255, 255));
    EXPECT_TRUE(engine::PngCodec::Load(out / "speck.actual.png").has_value());

    // Another size, or no reference at all, fails with the actual picture written.
    r = testsupport::CompareImages(RgbaImage(41, 20), reference, out, "size");
    EXPECT_FALSE(r.matches);
    EXPECT_TRUE(std::filesystem::exists(out / "size.actual.png"));
    r = testsupport::CompareImages(expected, folder.path() / "missing.png", out, "missing");
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("PELLUM_UPDATE_REFERENCES=1"), std::string::npos);
}

TEST(ImageCompareTest, UpdateModeRewritesTheReference) {
    test::TempFolder folder;
    const auto reference = folder.path() / "refs" / "new.png";
    std::optional<UpdateSwitch> on(std::in_place, "1");
    auto r = testsupport::CompareImages(RgbaImage(8, 8, {1, 2, 3, 255}), reference, folder.path(), "new");
    on.reset();
    UpdateSwitch off(nullptr);
    EXPECT_TRUE(r.matches);
    EXPECT_TRUE(r.updated);
    auto saved = engine::PngCodec::Load(reference);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->At(7, 7), Color32(1, 2, 3, 255));
    EXPECT_TRUE(testsupport::CompareImages(*saved, reference, folder.path(), "new").matches);
}

} // namespace
