/*
 * Holds the points, widths and colours of a line; geometry is made only when Collect runs.
 */
#pragma once
// A camera-facing ribbon through world points.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;

    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int n);
    // Index out of range is ignored.
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;

    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;

private:
    // In world space, so moving the object does not move the line.
    std::vector<Vec3> points_;
    // Reused between Collect calls; holds the ribbon for the latest camera only.
    Mesh mesh_;
    MaterialPtr material_;
};

} // namespace engine
