// pellum-image-compare ACTUAL.png REFERENCE.png OUTPUT-FOLDER NAME
// Exit 0 when the pictures match within the test tolerance; on a mismatch the actual and diff
// pictures are written to OUTPUT-FOLDER. PELLUM_UPDATE_REFERENCES=1 rewrites the reference.
#include <cstdio>

#include "engine/render/PngCodec.h"
#include "support/ImageCompare.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ACTUAL.png REFERENCE.png OUTPUT-FOLDER NAME\n", argv[0]);
        return 2;
    }
    auto actual = engine::PngCodec::Load(argv[1]);
    if (!actual) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const auto result = testsupport::CompareImages(*actual, argv[2], argv[3], argv[4]);
    std::printf("%s\n", result.message.c_str());
    return result.matches ? 0 : 1;
}
