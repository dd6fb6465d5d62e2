#pragma once
// The base of world-space drawables (sprite renderers, world text). The renderer system draws the
// enabled ones on active objects, per camera, sorted by sorting layer, then sorting order, then
// distance from the camera (farther first). Bounds are world-space boxes that the game's bounds
// helpers combine.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshBatch.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override = default;

    // The box around what it draws, in world space (zero size at the object's position when it
    // draws nothing).
    virtual Bounds bounds() const = 0;

    // An unknown name is logged and "Default" used.
    std::string sortingLayerName() const;
    void setSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerId_; }
    void setSortingLayerID(int id) { sortingLayerId_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Its place among sorting layers.
    int sortingLayerValue() const;

    // Null: the default drawing. "_GreyscaleBlend" blends the colours towards grey.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& allRenderers();

    // What it draws, in its transform's local space. `pixelsPerUnit`: pixels one local unit covers
    // on the target, for text sharpness.
    virtual void BuildMesh(float pixelsPerUnit, std::vector<MeshBatch>& out) const = 0;

protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
};

} // namespace engine
