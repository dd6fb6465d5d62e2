#pragma once
// The developer panel: Dear ImGui drawn as one graphic of an overlay canvas, so the window and the
// offscreen surface (and with it every screenshot) show it through the engine's own renderer. It
// lists the registry's options by category. The panel key (Tab) opens and closes it; while open it
// takes the pointer only over its own window.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/PixelMeshSource.h"
#include "engine/ui/Graphic.h"

struct ImGuiContext;

namespace debug {

class DebugOptionRegistry;
struct DebugOption;

class DeveloperPanel final : public engine::Graphic, public engine::PixelMeshSource {
public:
    static constexpr const char* WindowTitle = "Developer Panel";

    void SetRegistry(std::shared_ptr<DebugOptionRegistry> registry) { registry_ = std::move(registry); }
    DebugOptionRegistry* registry() const { return registry_.get(); }

    bool isOpen() const { return open_; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }

    // Where an option's widget was last drawn, in screen pixels (y up); none while it is not shown.
    std::optional<engine::Rect> ItemScreenRect(const std::string& category, const std::string& name) const;

    void BuildPixelMesh(float pixelsPerUnit, std::vector<engine::MeshBatch>& out) const override;
    std::shared_ptr<engine::Texture2D> mainTexture() const override { return fontTexture_; }
    bool drawsVisibly() const override { return open_; }
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeFontTexture();
    void Frame();
    void DrawOption(const DebugOption& option);
    void CopyDrawData();

    std::shared_ptr<DebugOptionRegistry> registry_;
    ImGuiContext* context_ = nullptr;
    std::shared_ptr<engine::Texture2D> fontTexture_;
    bool open_ = false;
    // The last frame's triangles in screen pixels, y down from the top-left corner (as ImGui makes them).
    struct Vertex {
        float x, y, u, v;
        unsigned int colour; // ImGui's packed ABGR
    };
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    float windowX_ = 0, windowY_ = 0, windowW_ = 0, windowH_ = 0; // the panel window, ImGui pixels
    int screenHeight_ = 0;
    std::unordered_map<std::string, std::string> textEdits_; // text fields being typed into
    std::unordered_map<std::string, engine::Rect> itemRects_;  // "category/name" -> ImGui pixels
};

} // namespace debug
