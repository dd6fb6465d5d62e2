#pragma once
// A plain 8-bit RGBA picture in memory, rows top first (the order PNG files and screens use).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes: r, g, b, a

    RgbaImage() = default;
    RgbaImage(int w, int h, Color32 fill = {0, 0, 0, 0}) : width(w), height(h) {
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = fill.r;
            pixels[i + 1] = fill.g;
            pixels[i + 2] = fill.b;
            pixels[i + 3] = fill.a;
        }
    }

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    Color32 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

// Rows of 8-bit RGBA pixels where they already lie (a picture, a renderer's surface): top row first,
// `pitch` bytes apart.
struct RgbaView {
    int width = 0;
    int height = 0;
    int pitch = 0;
    const std::uint8_t* pixels = nullptr;

    static RgbaView Of(const RgbaImage& image) { return {image.width, image.height, image.width * 4, image.pixels.data()}; }
    bool empty() const { return width <= 0 || height <= 0 || !pixels; }
};

} // namespace engine
