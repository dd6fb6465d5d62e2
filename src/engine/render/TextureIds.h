#pragma once
// Identifiers of things the backend uploads and caches: one range per kind, so that textures made by
// different owners never share an id.
#include <atomic>
#include <cstdint>

namespace engine {

class TextureIds {
public:
    enum class Range : std::uint64_t {
        Texture = 0,      // engine textures (Texture2D)
        GlyphPage = 1,    // pages of the glyph atlas
        RenderTarget = 2, // render textures
        Greyscale = 3,    // grey copies made for the greyscale blend
    };
    static std::uint64_t Next(Range range) {
        static std::atomic<std::uint64_t> counters[4];
        return (static_cast<std::uint64_t>(range) << 56) | (++counters[static_cast<int>(range)]);
    }
    // The id of a texture in another range (a grey copy of texture `id`, say).
    static std::uint64_t InRange(Range range, std::uint64_t id) {
        return (static_cast<std::uint64_t>(range) << 56) | (id & ((std::uint64_t{1} << 56) - 1));
    }
};

} // namespace engine
