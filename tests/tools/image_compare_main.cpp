// pellum-image-compare ACTUAL.png REFERENCE.png OUTPUT-FOLDER NAME [--fit-reference] [--tolerance C S]
// Exit 0 when the pictures match within the test tolerance; on a mismatch the actual and diff
// pictures are written to OUTPUT-FOLDER. PELLUM_UPDATE_REFERENCES=1 rewrites the reference.
// --fit-reference: the reference is shrunk (by a whole factor, averaging) to the actual picture's size
// first, for a capture of a window that shows the reference screen smaller.
// --tolerance C S: a channel may be off by C, and a share S (0..1) of the pixels may differ.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/PngCodec.h"
#include "support/ImageCompare.h"

namespace {

// The picture made `factor` times smaller, each pixel the mean of the block it stands for.
engine::RgbaImage Shrunk(const engine::RgbaImage& image, int factor) {
    engine::RgbaImage out(image.width / factor, image.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const auto c = image.At(x * factor + dx, y * factor + dy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            const int n = factor * factor;
            out.Set(x, y, {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                           static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)});
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ACTUAL.png REFERENCE.png OUTPUT-FOLDER NAME [--fit-reference] "
                             "[--tolerance CHANNEL SHARE]\n", argv[0]);
        return 2;
    }
    bool fit = false;
    testsupport::ImageCompareOptions options;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fit-reference") {
            fit = true;
        } else if (arg == "--tolerance" && i + 2 < argc) {
            options.channelTolerance = std::atoi(argv[++i]);
            options.maxDifferingShare = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    auto actual = engine::PngCodec::Load(argv[1]);
    if (!actual) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::filesystem::path reference = argv[2];
    if (fit) {
        const auto full = engine::PngCodec::Load(reference);
        if (!full || actual->width == 0 || full->width % actual->width != 0 ||
            full->width / actual->width * actual->height != full->height) {
            std::fprintf(stderr, "the reference %s is not a whole multiple of the actual picture's size\n",
                         argv[2]);
            return 1;
        }
        reference = std::filesystem::path(argv[3]) / (std::string(argv[4]) + ".reference.png");
        engine::PngCodec::Save(Shrunk(*full, full->width / actual->width), reference);
    }
    const auto result = testsupport::CompareImages(*actual, reference, argv[3], argv[4], options);
    std::printf("%s\n", result.message.c_str());
    return result.matches ? 0 : 1;
}
