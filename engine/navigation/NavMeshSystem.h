#pragma once
// Bakes a tiled nav mesh from the active NavMeshSource components and runs the crowd that
// moves every NavMeshAgent. Bakes are cached on disk, keyed by a hash of the input geometry
// and the settings, so a second start loads instead of rebaking.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshSource;
class NavMeshAgent;

struct NavMeshBakeSettings {
    float agentRadius = 0.5f;  // m
    float agentHeight = 2.0f;  // m
    float agentMaxClimb = 0.4f;  // m, step height
    float agentMaxSlope = 45;  // degrees
    float cellSize = 0.3f;  // m, horizontal voxel
    float cellHeight = 0.2f;  // m, vertical voxel
    int tileSize = 64;  // cells per tile side; grown when the world needs more tiles than fit
    int minRegionArea = 8;  // cells: smaller islands are dropped
    int mergeRegionArea = 20;  // cells
    float edgeMaxLength = 12;  // m
    float edgeMaxError = 1.3f;  // cells
    float detailSampleDistance = 6;  // cells
    float detailSampleMaxError = 1;  // cell heights
    int maxAgents = 512;
    float maxAgentRadius = 2;  // m: the largest agent the crowd plans for
    int threads = 0;  // bake workers; 0: one per hardware thread
};

struct NavMeshBakeResult {
    bool ok = false;
    bool fromCache = false;
    int tiles = 0;
    int polygons = 0;
    double seconds = 0;
    std::string cacheFile;  // empty when caching is off
};

class NavMeshSystem : public EngineSystem {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;

    // Runs before the animators so a speed read from an agent is this frame's.
    int Order() const override { return -10; }

    // Builds (or loads from the cache) the mesh from every registered source; agents are
    // put back on the new mesh. Empty input is logged and leaves no mesh.
    bool Bake(const NavMeshBakeSettings& settings = {});
    void Clear();
    bool HasNavMesh() const;
    const NavMeshBakeResult& lastBake() const;
    const NavMeshBakeSettings& settings() const;

    // Folder for baked meshes; empty turns caching off. Default: DefaultCacheFolder().
    void SetCacheFolder(std::string folder);
    const std::string& cacheFolder() const;
    // $XDG_CACHE_HOME/fernwick, else ~/.cache/fernwick, else empty.
    static std::string DefaultCacheFolder();

    std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance, int areaMask) const;
    bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const;

    int AgentCount() const;
    int SourceCount() const;

    void AfterUpdate() override;

    // Called by the components from OnEnable/OnDisable.
    void AddSource(NavMeshSource* source);
    void RemoveSource(NavMeshSource* source);
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);

private:
    friend class NavMeshAgent;
    struct Impl;
    bool AgentSetDestination(NavMeshAgent& agent, const Vec3& p);
    bool AgentWarp(NavMeshAgent& agent, const Vec3& p);
    void AgentResetPath(NavMeshAgent& agent);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
