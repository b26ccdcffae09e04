/*
 * Copies a square of the layout's heights onto the world grid and answers height questions from
 * that copy. Both factories go through one constructor, which aligns every surface to the same
 * grid nodes. The mesh and the batches take their chunk count from the same function, so their
 * chunk borders coincide.
 */
#include "game/scenes/GroundSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/HeightField.h"
#include "engine/render/ModelKit.h"
#include "game/world/WorldLayout.h"

namespace Fernwick::Game {

namespace {
// A line of n samples bounds n - 1 cells, hence the minus one.
constexpr float kWorldSpacing = WorldLayout::kSize / float(WorldLayout::kSamples - 1);
}

GroundSurface::GroundSurface(const WorldLayout& layout, int firstX, int firstZ, int samples)
    : samples_(std::max(2, samples)), spacing_(kWorldSpacing),
      origin_(-WorldLayout::kHalf + float(firstX) * kWorldSpacing, 0, -WorldLayout::kHalf + float(firstZ) * kWorldSpacing) {
    heights_.resize(size_t(samples_) * size_t(samples_));
    for (int z = 0; z < samples_; ++z)
        for (int x = 0; x < samples_; ++x)
            heights_[size_t(z) * size_t(samples_) + size_t(x)] =
                layout.HeightAt(origin_.x + float(x) * spacing_, origin_.z + float(z) * spacing_);
}

GroundSurface GroundSurface::OfWorld(const WorldLayout& layout) { return GroundSurface(layout, 0, 0, WorldLayout::kSamples); }

GroundSurface GroundSurface::Patch(const WorldLayout& layout, float x, float z, int cells) {
    const int last = WorldLayout::kSamples - 1;
    // Keeps cells no larger than the world, so that the upper bound in the clamp below is never
    // under 0.
    cells = std::clamp(cells, 1, last);
    auto first = [&](float w) {
        // Takes the nearest grid node as the centre. Near an edge the patch slides inward instead
        // of shrinking: node 1 with 10 cells would start at -4 and starts at 0.
        int centre = int(std::lround((w + WorldLayout::kHalf) / kWorldSpacing));
        return std::clamp(centre - cells / 2, 0, last - cells);
    };
    return GroundSurface(layout, first(x), first(z), cells + 1);
}

float GroundSurface::HeightAt(float x, float z) const {
    const float gx = std::clamp((x - origin_.x) / spacing_, 0.0f, float(samples_ - 1));
    const float gz = std::clamp((z - origin_.z) / spacing_, 0.0f, float(samples_ - 1));
    // On the far edge the last cell is used with a fraction of 1; with 5 samples, gx = 4 gives x0
    // = 3 and fx = 1, so x0 + 1 stays in range.
    const int x0 = std::min(int(gx), samples_ - 2), z0 = std::min(int(gz), samples_ - 2);
    const float fx = gx - float(x0), fz = gz - float(z0);
    const float h00 = Sample(x0, z0), h10 = Sample(x0 + 1, z0), h01 = Sample(x0, z0 + 1), h11 = Sample(x0 + 1, z0 + 1);
    // The mesh's (and the physics') triangles are (00, 01, 10) and (10, 01, 11).
    if (fx + fz <= 1) return origin_.y + h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    // Measured back from the far corner. With h10 = 1, h01 = 2, h11 = 5 at (0.75, 0.5) this gives
    // 5 - 0.75 - 2 = 2.25; on the diagonal both formulas agree.
    return origin_.y + h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
}

bool GroundSurface::Covers(float x, float z, float margin) const {
    const float extent = spacing_ * float(samples_ - 1);
    return x >= origin_.x + margin && x <= origin_.x + extent - margin && z >= origin_.z + margin &&
           z <= origin_.z + extent - margin;
}

float GroundSurface::LowestUnder(float x, float z, float halfSize) const {
    // Takes the least of five readings, the centre and the four corners; a corner beyond the
    // surface reads the height at its edge.
    float low = HeightAt(x, z);
    for (float dx : {-halfSize, halfSize})
        for (float dz : {-halfSize, halfSize}) low = std::min(low, HeightAt(x + dx, z + dz));
    return low;
}

// In chunks, so the parts behind the camera are culled.
int GroundSurface::ChunksPerSide(int samples) { return std::clamp((samples - 1) / 16, 1, 8); }

engine::StaticBatch GroundSurface::ChunkBatch(const engine::Vec3& origin, float spacing, int samples) {
    const int chunks = ChunksPerSide(samples);
    // For example, 65 samples make 4 chunks of 16 cells each, while a patch under 32 cells stays
    // one chunk.
    return engine::StaticBatch(origin, spacing * float(samples - 1) / float(chunks), chunks);
}

engine::StaticBatch GroundSurface::WorldChunkBatch() {
    return ChunkBatch(engine::Vec3(-WorldLayout::kHalf, 0, -WorldLayout::kHalf), kWorldSpacing, WorldLayout::kSamples);
}

engine::GameObject* GroundSurface::SpawnMesh(engine::Engine& eng, float waterLevel, engine::Transform* parent) const {
    engine::HeightField field(samples_, spacing_ * float(samples_ - 1), origin_);
    for (int z = 0; z < samples_; ++z)
        for (int x = 0; x < samples_; ++x) field.Set(x, z, Sample(x, z));
    engine::GameObject* mesh = engine::ModelKit::SpawnTerrain(eng, kMeshName, field, waterLevel, chunksPerSide());
    // The chunks hold world positions: the mesh stays where it is under a moved parent.
    if (parent) mesh->transform().SetParent(parent, true);
    return mesh;
}

} // namespace Fernwick::Game
