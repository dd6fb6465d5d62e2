#pragma once
// A PNG written a band of rows at a time, so a screenshot never holds the whole picture: the renderer
// draws the screen a strip at a time and hands each strip over. Written to a file, the compressed bytes
// go to a temporary file as they come, which replaces the file atomically when the last row is in.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace engine {

class PngWriter {
public:
    // Into memory (see Finish).
    PngWriter(int width, int height);
    // Into the file at `path` (see Save); a missing folder is made.
    PngWriter(int width, int height, const std::filesystem::path& path);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next rows, top first; a view of another width, or rows past the height, fail the picture.
    void WriteRows(const RgbaView& rows);
    // Written into a file: every row written and the file replaced. False on failure (logged), the
    // file then as it was.
    bool Save();
    // Written into memory: every row written, the PNG's bytes; empty on failure (logged).
    std::vector<std::uint8_t> Finish();

private:
    void Start(int width, int height);
    bool End();

    struct Png;
    std::unique_ptr<Png> png_;
    int width_, height_;
    int written_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

} // namespace engine
