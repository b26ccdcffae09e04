/*
 * Turns a list of world points into a flat ribbon turned towards the camera. Collect rebuilds the
 * whole mesh for the camera it is given, then submits it with an identity matrix because the
 * points are already in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"

namespace engine {

LineRenderer::LineRenderer() : points_(2, Vec3(0)), mesh_("Line") {
    material_ = Material::Create(ShaderKind::Transparent);
    castShadows = false;
}

void LineRenderer::SetPositionCount(int n) { points_.resize(size_t(std::max(0, n)), Vec3(0)); }
void LineRenderer::SetPosition(int i, const Vec3& p) {
    if (i >= 0 && i < int(points_.size())) points_[i] = p;
}
Vec3 LineRenderer::GetPosition(int i) const { return i >= 0 && i < int(points_.size()) ? points_[i] : Vec3(0); }

Bounds LineRenderer::bounds() const {
    if (points_.empty()) return {transform().position(), Vec3(0)};
    Bounds b{points_[0], Vec3(0)};
    for (auto& p : points_) b.Encapsulate(p);
    // Pads by the full larger width, though the ribbon reaches only half its width to each side of
    // the line.
    b.extents += Vec3(std::max(startWidth, endWidth));
    return b;
}

void LineRenderer::Collect(DrawCollector& out, const Camera& camera) {
    // Also keeps the division by n - 1 below from dividing by zero.
    if (points_.size() < 2) return;
    mesh_.positions.clear();
    mesh_.colors.clear();
    mesh_.normals.clear();
    mesh_.indices.clear();
    Vec3 eye = camera.transform().position();
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        // Inner points use the direction between both neighbours, so adjoining segments share one
        // edge at the joint; end points use their single segment.
        Vec3 dir = points_[std::min(i + 1, n - 1)] - points_[i ? i - 1 : 0];
        Vec3 side = math::Normalized(glm::cross(dir, eye - points_[i])) * math::Lerp(startWidth, endWidth, t) * 0.5f;
        Color c = Lerp(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        for (Vec3 p : {points_[i] - side, points_[i] + side}) {
            mesh_.positions.push_back(p);
            mesh_.colors.push_back(c);
            mesh_.normals.push_back(math::Normalized(eye - points_[i]));
        }
        if (i + 1 < n) {
            // Each point owns two vertices, so segment 1 starts at vertex 2 and gives triangles 2,
            // 3, 5 and 2, 5, 4.
            uint32_t b = uint32_t(i * 2);
            mesh_.indices.insert(mesh_.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    // The same mesh is refilled each time, so its version must change for the GPU copy to be
    // refreshed.
    mesh_.MarkChanged();
    out.Add(&mesh_, 0, material_.get(), Mat4(1), Color::White(), false);
}

} // namespace engine
