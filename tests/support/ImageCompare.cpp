/*
 * Decides whether a picture matches its reference by counting pixels that are off and weighing
 * that count against the whole area. Update mode is checked first and returns before any
 * comparison. Otherwise a missing reference, a size mismatch or too many differing pixels each add
 * their reason to one message, and all three share the ending that saves the pictures.
 */
#include "support/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/render/PngCodec.h"

namespace testsupport {
namespace {

// Only the exact value 1 counts; an unset variable or any other text leaves the references alone.
bool UpdateRequested() {
    const char* v = std::getenv("PELLUM_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

} // namespace

ImageCompareResult CompareImages(const engine::RgbaImage& actual, const std::filesystem::path& reference,
                                 const std::filesystem::path& outputFolder, const std::string& name,
                                 const ImageCompareOptions& options) {
    ImageCompareResult result;
    // A rewrite counts as a match only if the save succeeded, so a failed write fails the test.
    if (UpdateRequested()) {
        result.updated = engine::PngCodec::Save(actual, reference);
        result.matches = result.updated;
        result.message = result.updated ? "reference rewritten: " + reference.string()
                                        : "could not rewrite the reference " + reference.string();
        return result;
    }
    std::ostringstream why;
    auto expected = std::filesystem::exists(reference) ? engine::PngCodec::Load(reference) : std::nullopt;
    // Stays empty unless the sizes agree, which is how the ending knows whether there is a
    // difference picture to save.
    engine::RgbaImage diff;
    if (!expected) {
        why << "no reference picture " << reference.string()
            << " (run with PELLUM_UPDATE_REFERENCES=1 to make it)";
    } else if (expected->width != actual.width || expected->height != actual.height) {
        why << "size " << actual.width << "x" << actual.height << " differs from the reference's "
            << expected->width << "x" << expected->height;
    } else {
        diff = engine::RgbaImage(actual.width, actual.height);
        std::size_t differing = 0;
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x) {
                const auto a = actual.At(x, y), e = expected->At(x, y);
                // The largest channel difference counts, not the sum: with the default tolerance
                // of 8, a pixel off by 8 in all four channels passes, and one off by 9 in red
                // alone differs.
                const int d = std::max(
                    {std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
                // Takes in pixels within tolerance too, so a passing result still reports how far
                // off it was.
                result.maxChannelDifference = std::max(result.maxChannelDifference, d);
                if (d > options.channelTolerance) {
                    ++differing;
                    diff.Set(x, y, {255, 0, 255, 255});
                } else {
                    // A faded copy, so the differences stand out where they are.
                    auto fade = [](std::uint8_t c) { return static_cast<std::uint8_t>(160 + c * 95 / 255); };
                    // Channels are squeezed into 160 to 255, so 0 becomes 160 and 51 becomes 179.
                    // Alpha is written opaque, though it was compared above.
                    diff.Set(x, y, {fade(a.r), fade(a.g), fade(a.b), 255});
                }
            }
        result.differingShare =
            static_cast<double>(differing) / (static_cast<double>(actual.width) * actual.height);
        // The limit is inclusive: at the default share of 0.002, a 200x100 picture may have 40
        // differing pixels, and 41 fail.
        if (result.differingShare <= options.maxDifferingShare) {
            result.matches = true;
            std::ostringstream ok;
            ok << name << ": " << differing << " pixels differ (largest channel difference "
               << result.maxChannelDifference << ")";
            result.message = ok.str();
            return result;
        }
        why << differing << " pixels (" << result.differingShare * 100 << "%) differ by more than "
            << options.channelTolerance << " (allowed " << options.maxDifferingShare * 100 << "%)";
    }
    result.actualPath = outputFolder / (name + ".actual.png");
    engine::PngCodec::Save(actual, result.actualPath);
    why << "; actual picture: " << result.actualPath.string();
    if (!diff.empty()) {
        result.diffPath = outputFolder / (name + ".diff.png");
        engine::PngCodec::Save(diff, result.diffPath);
        why << "; differences: " << result.diffPath.string();
    }
    result.message = name + ": " + why.str();
    return result;
}

} // namespace testsupport
