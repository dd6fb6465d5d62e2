#pragma once
// PNG files for screenshots, render-to-texture captures and reference images.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace engine {

class PngCodec {
public:
    // Empty on failure (logged).
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    static std::vector<std::uint8_t> Encode(const RgbaView& image);
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes);

    // Replaces the file atomically; creates the folder when missing. False on failure (logged).
    static bool Save(const RgbaImage& image, const std::filesystem::path& path);
    static bool Save(const RgbaView& image, const std::filesystem::path& path);
    // Empty when the file is missing or is no readable image (logged).
    static std::optional<RgbaImage> Load(const std::filesystem::path& path);
};

} // namespace engine
