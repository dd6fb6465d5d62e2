#pragma once
// Compares a rendered picture with a committed reference PNG. A pixel differs when any channel is off
// by more than `channelTolerance`; the comparison fails when more than `maxDifferingShare` of the
// pixels differ (or the sizes differ, or there is no reference). On failure <name>.actual.png and
// <name>.diff.png (differing pixels in magenta over a faded copy) are written to the output folder
// and their paths reported. With PELLUM_UPDATE_REFERENCES=1 the reference is rewritten instead.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RgbaImage.h"

namespace testsupport {

struct ImageCompareOptions {
    int channelTolerance = 8;
    double maxDifferingShare = 0.002;
};

struct ImageCompareResult {
    bool matches = false;
    bool updated = false;      // the reference was rewritten
    double differingShare = 0; // of all pixels
    int maxChannelDifference = 0;
    std::string message;
    std::filesystem::path actualPath, diffPath;
};

ImageCompareResult CompareImages(const engine::RgbaImage& actual, const std::filesystem::path& reference,
                                 const std::filesystem::path& outputFolder, const std::string& name,
                                 const ImageCompareOptions& options = {});

// The folder the render tests' references live in, and where failures write their pictures.
#ifdef PELLUM_TEST_DATA_DIR
inline std::filesystem::path RenderReferenceFolder() {
    return std::filesystem::path(PELLUM_TEST_DATA_DIR) / "engine" / "render" / "references";
}
#endif
inline std::filesystem::path RenderOutputFolder() {
    return std::filesystem::current_path() / "render-output";
}

#ifdef PELLUM_TEST_DATA_DIR
// For EXPECT_TRUE: the picture matches references/<name>.png.
inline ::testing::AssertionResult MatchesReference(const engine::RgbaImage& actual, const std::string& name,
                                                   const ImageCompareOptions& options = {}) {
    const auto result =
        CompareImages(actual, RenderReferenceFolder() / (name + ".png"), RenderOutputFolder(), name, options);
    if (result.matches) return ::testing::AssertionSuccess() << result.message;
    return ::testing::AssertionFailure() << result.message;
}
#endif

} // namespace testsupport
