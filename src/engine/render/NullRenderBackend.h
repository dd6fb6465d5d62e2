/*
 * Answers the whole backend interface without storing any draw data, keeping only running totals
 * of passes, draws and submitted vertices. Creation and lookup of render targets report success,
 * so callers carry on down their normal path, while reads report that there are no pixels.
 */
#pragma once
// Draws nothing: logic and scene tests run the whole renderer path without pixels.
#include "engine/app/Screen.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public IRenderBackend {
public:
    RenderBackendKind kind() const override { return RenderBackendKind::Null; }
    bool presentsFrames() const override { return false; }
    bool drawsPixels() const override { return false; }
    int width() const override { return Screen::width(); }
    int height() const override { return Screen::height(); }
    void BeginPass(std::uint64_t, std::optional<Color>) override { ++passes_; }
    void SetClip(const std::optional<PixelRect>&) override {}
    void Draw(const TextureView*, std::span<const RenderVertex> vertices, std::span<const int>) override {
        ++draws_;
        vertices_ += vertices.size();
    }
    void EndPass() override {}
    void Present() override {}
    // With nothing returned here, the inherited VisitPixels gives false and does not call its
    // callback.
    std::optional<RgbaImage> ReadPixels(std::uint64_t) override { return std::nullopt; }
    bool CreateRenderTarget(std::uint64_t, int, int) override { return true; }
    // True for an id that was never created or was already released, since no targets are tracked.
    bool HasRenderTarget(std::uint64_t) const override { return true; }
    void ReleaseRenderTarget(std::uint64_t) override {}
    void ReleaseTexture(std::uint64_t) override {}

    // What the renderer asked for, for tests.
    std::size_t passes() const { return passes_; }
    std::size_t draws() const { return draws_; }
    std::size_t vertices() const { return vertices_; }

private:
    // Totals over the object's life; nothing resets them, so compare two readings to measure one
    // frame.
    std::size_t passes_ = 0, draws_ = 0, vertices_ = 0;
};

} // namespace engine
