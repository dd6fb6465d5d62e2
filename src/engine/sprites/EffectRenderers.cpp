/*
 * Turns the particles or the line found on the same object into mesh batches in that object's
 * local space, and reports world-space boxes around them. The effect component is looked up on
 * each call, and when it is absent nothing is drawn and the box shrinks to the object's position.
 * Both bounds methods share AroundPoints, which works on world positions, while the mesh builders
 * convert world positions back to local ones.
 */
#include "engine/sprites/EffectRenderers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Round particles share one code-drawn disc.
const std::shared_ptr<Sprite>& Disc() {
    // Created on the first call and kept for the life of the process.
    static const std::shared_ptr<Sprite> disc = ShapeSprites::Circle(64);
    return disc;
}

Bounds AroundPoints(const std::vector<Vector3>& points, Vector3 fallback, float pad) {
    if (points.empty()) return Bounds(fallback, {0, 0, 0});
    Vector3 lo = points.front(), hi = points.front();
    for (const auto& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vector3 center = (lo + hi) * 0.5f;
    return Bounds(center, {hi.x - lo.x + pad * 2, hi.y - lo.y + pad * 2, hi.z - lo.z});
}
} // namespace

Bounds ParticleSystemRenderer::bounds() const {
    const auto* system = gameObject().GetComponent<ParticleSystem>();
    std::vector<Vector3> points;
    float pad = 0;
    if (system)
        for (const auto& p : system->particles()) {
            points.push_back(system->WorldPosition(p));
            // The largest half size pads the box on all sides, so one big particle widens it even
            // when it sits in the middle.
            pad = std::max(pad, p.size / 2);
        }
    return AroundPoints(points, transform().position(), pad);
}

void ParticleSystemRenderer::BuildMesh(float, std::vector<MeshBatch>& out) const {
    const auto* system = gameObject().GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    std::shared_ptr<Sprite> sprite = system->sprite;
    // The system's own sprite wins over the disc. With neither, the batch has no texture and the
    // particles are plain squares.
    if (!sprite && system->shape == ParticleShape::Circle) sprite = Disc();
    MeshBatch batch;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite && sprite->texture()) {
        batch.texture = sprite->texture()->view();
        batch.source = sprite->texture().get();
        const Vector4 uv = sprite->uv();
        uvMin = {uv.x, uv.y};
        uvMax = {uv.z, uv.w};
    }
    for (const auto& particle : system->particles()) {
        // Positions come in the simulation space; the renderer maps this object's local space.
        const Vector3 local = transform().InverseTransformPoint(system->WorldPosition(particle));
        const float half = particle.size / 2;
        const float radians = particle.rotation * 3.14159265f / 180.0f;
        // Sine and cosine are already scaled by half the size. With half 1 and no rotation the
        // corners run (-1,-1), (-1,1), (1,1), (1,-1); at 90 degrees the first moves to (1,-1), so
        // positive angles turn counterclockwise.
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        // Indices count from the particle's first vertex, so the second particle uses 4, 5, 6 and
        // 6, 7, 4. This lets all particles share one batch.
        const int start = static_cast<int>(batch.vertices.size());
        const Vector2 corners[4] = {{-c + s, -s - c}, {-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}};
        const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
        for (int i = 0; i < 4; ++i)
            batch.vertices.push_back({{local.x + corners[i].x, local.y + corners[i].y, 0}, particle.color, uvs[i]});
        batch.indices.insert(batch.indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
    }
    out.push_back(std::move(batch));
}

Bounds LineRendererDrawer::bounds() const {
    const auto* line = gameObject().GetComponent<LineRenderer>();
    // Without a line the empty list makes AroundPoints fall back to the object's position.
    return AroundPoints(line ? line->WorldPositions() : std::vector<Vector3>{}, transform().position(), 0);
}

void LineRendererDrawer::BuildMesh(float, std::vector<MeshBatch>& out) const {
    const auto* line = gameObject().GetComponent<LineRenderer>();
    if (!line) return;
    const LineMesh mesh = line->BuildMesh();
    if (mesh.empty()) return;
    MeshBatch batch;
    for (const auto& v : mesh.vertices) {
        // A world-space line's points are turned into this object's space, which the renderer maps.
        Vector3 p{v.position.x, v.position.y, 0};
        // Points of a line that is not in world space are already local and pass through
        // unchanged.
        if (line->useWorldSpace) p = transform().InverseTransformPoint(p);
        batch.vertices.push_back({{p.x, p.y, 0}, v.color, {v.u, v.v}});
    }
    batch.indices = mesh.indices;
    out.push_back(std::move(batch));
}

} // namespace engine
