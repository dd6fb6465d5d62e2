#pragma once
// A PNG written a band of rows at a time, so a screenshot never holds the whole picture: the renderer
// draws the screen a strip at a time and hands each strip over. The file is replaced atomically when
// the last row is in (the compressed bytes are kept until then, a small part of the picture).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace engine {

class PngWriter {
public:
    PngWriter(int width, int height);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next rows, top first; a view of another width, or rows past the height, fail the picture.
    void WriteRows(const RgbaView& rows);
    // Every row written and the file replaced. False on failure (logged).
    bool Save(const std::filesystem::path& path);
    // Every row written: the PNG's bytes, empty on failure (logged).
    std::vector<std::uint8_t> Finish();

private:
    bool End();

    struct Png;
    std::unique_ptr<Png> png_;
    int width_, height_;
    int written_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

} // namespace engine
