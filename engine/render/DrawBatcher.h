#pragma once
// The CPU half of drawing one view: draws grouped into instanced batches, groups ordered,
// the sun's shadow view fitted around the camera and the shadow casters batched. No GL here,
// so the grouping can be tested without a context; the device uploads and draws the result.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCollector.h"

namespace engine {

class Material;
class Mesh;
struct ViewDesc;

// One instance as the shaders read it: model matrix (column-major) and tint.
struct DrawInstance {
    float model[16];
    float tint[4];
};

// What makes draws one batch. Compared member by member: a packed integer of the three
// can collide and draw one thing with another's mesh or material.
struct BatchKey {
    uint64_t material = 0;
    uint64_t mesh = 0;
    int subMesh = 0;
    bool operator==(const BatchKey&) const = default;
    static BatchKey Of(const DrawItem& d);
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const;
};

struct DrawGroup {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    std::vector<DrawInstance> instances;
    std::vector<uint8_t> casts;  // per instance
    float sortDistance = 0;      // farthest instance from the camera
    bool castShadows = false;
    size_t offset = 0;  // into instances(), in instances
};

struct ShadowBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    size_t offset = 0, count = 0;  // into instances()
};

class DrawBatcher {
public:
    // Beyond this, shadow casters with a stand-in mesh cast with the stand-in (m).
    static constexpr float kShadowStandInDistance = 25;

    static bool IsTransparent(const Material& m);

    // Groups by material, mesh and sub-mesh, each group one instanced draw, nearest draws
    // first so near things hide what is behind them before it is shaded. Opaque groups keep
    // that order; transparent ones follow, farthest first. Draws of empty meshes are dropped.
    void Plan(const ViewDesc& view, const DrawCollector& draws);

    const std::vector<DrawGroup>& groups() const { return groups_; }
    // Every instance of the view in one buffer: the groups' in group order, then the casters'.
    const std::vector<DrawInstance>& instances() const { return staging_; }
    const std::vector<ShadowBatch>& shadowBatches() const { return shadowBatches_; }
    bool shadows() const { return shadows_; }
    const Mat4& lightViewProj() const { return lightViewProj_; }

private:
    void Group(const ViewDesc& view, const DrawCollector& draws);
    void FitShadowView(const ViewDesc& view);
    void BatchCasters(const ViewDesc& view);

    std::vector<DrawGroup> groups_;
    std::vector<DrawInstance> staging_;
    std::vector<uint32_t> order_;
    std::vector<ShadowBatch> shadowBatches_;
    bool shadows_ = false;
    Mat4 lightViewProj_{1};
    Vec3 focus_{0};
    float radius_ = 0;
};

} // namespace engine
