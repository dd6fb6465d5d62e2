#pragma once
// The drawing steps of one screen frame, kept so that the next frame can be drawn only where it differs.
// A renderer whose screen keeps its pixels from frame to frame (a surface in memory) records a frame's
// steps, works out the rectangle where they differ from the steps that made the pixels it holds, and
// draws only the steps that touch it, clipped to it.
//
// Two kinds of step can be clipped to any rectangle without changing a pixel inside it: clears, and copies
// drawn straight into memory (they pick their texels from the whole copy's scale, whatever the clip).
// Anything else (triangles, shrinking copies and render targets drawn through SDL, whose sampling
// follows the clip's edges) is only ever drawn whole: the damaged rectangle grows over any such step it
// touches.
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareBlit.h"

namespace engine {

struct ScreenStep {
    enum class Kind : std::uint8_t {
        Clear, // the whole screen in `colour`
        Copy,  // `src` of `texture` over `dst`, tinted by `colour`, within `clip`
        Call,  // a draw of triangles, replayed whole with its own clip
    };
    Kind kind = Kind::Clear;
    Color32 colour;
    TextureView texture;        // Copy and Call; its pixels are read only while the frame is drawn
    softblit::Rect src, dst;    // Copy
    softblit::Rect clip;        // Copy: the pixels it may draw; Call: its clip when `clipped`
    bool clipped = false;       // Call
    softblit::Rect bounds;      // every pixel the step may change, within the screen
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0; // Call
};

// Screen rows are counted from the top, as in softblit.
struct ScreenFrame {
    int width = 0, height = 0;
    std::vector<ScreenStep> steps;
    std::vector<RenderVertex> vertices; // of the calls
    std::vector<int> indices;

    void Reset(int screenWidth, int screenHeight);
    bool empty() const { return steps.empty(); }
};

// Whether `x` of frame `a` draws exactly what `y` of frame `b` does over the same pixels. Steps that
// sample a render target never do: its pixels change without a version.
bool SameStep(const ScreenFrame& a, const ScreenStep& x, const ScreenFrame& b, const ScreenStep& y);

// The rectangle of the screen whose pixels drawing `now` over what `last` drew changes: the bounds of
// the steps that appeared, vanished or changed, grown until each call of `now` it touches lies inside
// it whole. Steps are matched by their common beginning and end, and those between pairwise when
// both frames hold as many. Empty when nothing changed; the whole screen when the sizes differ.
softblit::Rect FrameDamage(const ScreenFrame& last, const ScreenFrame& now);

bool Overlaps(const softblit::Rect& a, const softblit::Rect& b);
softblit::Rect Intersection(const softblit::Rect& a, const softblit::Rect& b);

} // namespace engine
