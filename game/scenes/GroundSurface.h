#pragma once
// The land as the terrain mesh draws it and the physics height field holds it: the layout's
// heights sampled on the world's grid, each cell split along the same diagonal as both. The layout's own height function is
// smoother than those 4 m cells (it differs by up to a couple of metres on steep ground), so
// whatever is set on the ground reads its height here, or it floats over or sinks into the
// land the player sees.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StaticBatch.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace Fernwick::Game {

class WorldLayout;

class GroundSurface {
public:
    // The whole world.
    static GroundSurface OfWorld(const WorldLayout& layout);
    // A square of `cells` world cells around (x, z), on the world's own grid, so a patch of it
    // looks exactly like that place in the world.
    static GroundSurface Patch(const WorldLayout& layout, float x, float z, int cells);

    float HeightAt(float x, float z) const;
    // Whether (x, z) lies on this surface, at least `margin` inside its edges.
    bool Covers(float x, float z, float margin = 0) const;
    // The lowest point under a square footprint: a base set there never hangs in the air.
    float LowestUnder(float x, float z, float halfSize) const;
    int samples() const { return samples_; }
    float spacing() const { return spacing_; }
    engine::Vec3 origin() const { return origin_; }
    const std::vector<float>& heights() const { return heights_; }  // [z * samples + x]

    static constexpr const char* kMeshName = "TerrainMesh";
    // The drawn terrain (kMeshName), in chunks, under parent.
    engine::GameObject* SpawnMesh(engine::Engine& eng, float waterLevel, engine::Transform* parent) const;
    int chunksPerSide() const { return ChunksPerSide(samples_); }
    // A batch on the drawn terrain's chunk grid: what lies on the ground merges into its chunk.
    engine::StaticBatch ChunkBatch() const { return ChunkBatch(origin_, spacing_, samples_); }
    // The same for the whole world's surface, without sampling its heights.
    static engine::StaticBatch WorldChunkBatch();

private:
    GroundSurface(const WorldLayout& layout, int firstX, int firstZ, int samples);
    static int ChunksPerSide(int samples);
    static engine::StaticBatch ChunkBatch(const engine::Vec3& origin, float spacing, int samples);
    float Sample(int x, int z) const { return heights_[size_t(z) * size_t(samples_) + size_t(x)]; }
    int samples_ = 0;
    float spacing_ = 1;
    engine::Vec3 origin_{0};
    std::vector<float> heights_;
};

} // namespace Fernwick::Game
