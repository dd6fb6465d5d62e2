/*
 * Compares two recorded screen frames and returns one rectangle covering what has to be redrawn,
 * empty when nothing differs. FrameDamage skips the steps both frames share at the start and end,
 * joins the bounds of the steps between, grows the result to take in whole calls, and cuts it to
 * the screen. SameStep decides equality and needs both frames, because a step holds only offsets
 * into its own frame's vertices and indices.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

using softblit::Rect;

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

Rect Union(const Rect& a, const Rect& b) {
    // An empty side is dropped so that its position cannot stretch the result.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameTexture(const TextureView& a, const TextureView& b) {
    // A render target never matches, not even itself, so a copy from one always counts as changed.
    if (a.renderTarget || b.renderTarget) return false;
    return a.id == b.id && a.version == b.version && a.width == b.width && a.height == b.height &&
           a.linear == b.linear;
}

bool SameVertex(const RenderVertex& a, const RenderVertex& b) {
    return a.x == b.x && a.y == b.y && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.u == b.u &&
           a.v == b.v;
}

bool SameColour(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

void ScreenFrame::Reset(int screenWidth, int screenHeight) {
    width = screenWidth;
    height = screenHeight;
    // Clearing keeps the vectors' capacity, so a reused frame seldom has to allocate.
    steps.clear();
    vertices.clear();
    indices.clear();
}

// Touching edges do not count: x 0 to 10 and x 10 to 20 do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameStep(const ScreenFrame& a, const ScreenStep& x, const ScreenFrame& b, const ScreenStep& y) {
    if (x.kind != y.kind || !SameColour(x.colour, y.colour) || !SameRect(x.bounds, y.bounds)) return false;
    switch (x.kind) {
    case ScreenStep::Kind::Clear:
        return true;
    case ScreenStep::Kind::Copy:
        return SameTexture(x.texture, y.texture) && SameRect(x.src, y.src) && SameRect(x.dst, y.dst) &&
               SameRect(x.clip, y.clip);
    case ScreenStep::Kind::Call:
        break;
    }
    if (x.clipped != y.clipped || (x.clipped && !SameRect(x.clip, y.clip))) return false;
    // When neither call has a texture, the other texture fields are not compared.
    if ((x.texture.id != 0 || y.texture.id != 0) && !SameTexture(x.texture, y.texture)) return false;
    // The counts must match before the loops below, which take their length from x alone and would
    // otherwise run past y's range.
    if (x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) return false;
    for (std::uint32_t i = 0; i < x.vertexCount; ++i)
        if (!SameVertex(a.vertices[x.firstVertex + i], b.vertices[y.firstVertex + i])) return false;
    return std::equal(a.indices.begin() + x.firstIndex, a.indices.begin() + x.firstIndex + x.indexCount,
                      b.indices.begin() + y.firstIndex);
}

Rect FrameDamage(const ScreenFrame& last, const ScreenFrame& now) {
    const Rect screen{0, 0, now.width, now.height};
    if (last.width != now.width || last.height != now.height) return screen;
    const std::size_t n = last.steps.size(), m = now.steps.size();
    std::size_t head = 0;
    while (head < n && head < m && SameStep(last, last.steps[head], now, now.steps[head]))
        ++head;
    std::size_t tail = 0;
    // The limits keep the tail from reusing steps the head has taken. With last A, A and now A,
    // head is 1 and tail stays 0, so the removed second A is still found.
    while (tail < n - head && tail < m - head &&
           SameStep(last, last.steps[n - 1 - tail], now, now.steps[m - 1 - tail]))
        ++tail;
    Rect damage;
    // With equal counts steps pair up by index, so unchanged ones between two changes add nothing.
    if (n == m) {
        for (std::size_t i = head; i < n - tail; ++i)
            if (!SameStep(last, last.steps[i], now, now.steps[i]))
                damage = Union(damage, Union(last.steps[i].bounds, now.steps[i].bounds));
    } else {
        // With unequal counts there is no pairing, so both middles count: the old bounds to be
        // repainted, the new ones to be drawn. Going from A, B, C to A, C leaves just B's bounds.
        for (std::size_t i = head; i < n - tail; ++i)
            damage = Union(damage, last.steps[i].bounds);
        for (std::size_t i = head; i < m - tail; ++i)
            damage = Union(damage, now.steps[i].bounds);
    }
    // Calls are drawn whole: one that reaches into the damage brings all of itself in, which may
    // bring in another drawn before it.
    for (bool grown = !Empty(damage); grown;) {
        // Passes repeat until one adds nothing. With damage x 0 to 10, a call at 30 to 50 followed
        // by one at 5 to 35 on the same rows, the first pass grows to 35 and the second to 50. A
        // call already inside is skipped, which ends the loop.
        grown = false;
        for (const ScreenStep& step : now.steps) {
            if (step.kind != ScreenStep::Kind::Call || !Overlaps(step.bounds, damage) || Contains(damage, step.bounds))
                continue;
            damage = Union(damage, step.bounds);
            grown = true;
        }
    }
    // Cut only now, so that the growth above works with whole bounds, even those reaching off
    // screen.
    return Intersection(damage, screen);
}

} // namespace engine
