/*
 * Owns the Detour mesh, query and crowd, and runs the agents on them. Bake collects the registered
 * sources, hashes the input, loads tiles from the cache or builds them, and then rejoins the
 * agents. Per frame, AfterUpdate pushes agent fields into the crowd with Sync, steps the
 * simulation and copies results back with Read. An agent's crowdIndex_ is its slot in the current
 * crowd and must be given up through Leave before that crowd is freed. The generation counter and
 * the transform versions tell agents off the mesh when another try at joining makes sense.
 */
#include "engine/navigation/NavMeshSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {
namespace {
constexpr uint32_t kInputVersion = 1;  // bump when the bake pipeline changes its output
constexpr float kMaxCrowdStep = 0.05f;  // s: longer frames are split
// At most 4 * 0.05 = 0.2 s is simulated per frame; time beyond that is dropped so a hitch does not
// cause an even longer frame.
constexpr int kMaxCrowdSteps = 4;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
    return buf;
}

// Folds 32 area bits onto Detour's 16 flag bits, matching the flags the builder assigns: area 17,
// bit 1 << 17, becomes flag 1 << 1, and -1 becomes 0xffff. The unsigned cast keeps the shift from
// copying the sign bit.
unsigned short MaskToFlags(int areaMask) {
    auto m = static_cast<uint32_t>(areaMask);
    return static_cast<unsigned short>((m & 0xffffu) | (m >> 16));
}

// A running FNV-1a hash. The result depends on the order of the calls, and Value hashes raw
// memory, so it suits types without padding.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
};

// Convex hull in xz (monotone chain), as Recast xyz triples.
std::vector<float> HullXZ(const Vec3* pts, int n) {
    // The chain needs its points ordered by x, then z.
    std::vector<Vec3> p(pts, pts + n);
    std::sort(p.begin(), p.end(), [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vec3& o, const Vec3& a, const Vec3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vec3> h(size_t(2 * n));
    int k = 0;
    // Builds one side of the hull, popping points that do not make a strict left turn. A cross
    // product of 0 also pops, which removes duplicates: the eight corners of an upright, unrotated
    // box leave four points.
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(h[size_t(k - 2)], h[size_t(k - 1)], p[size_t(i)]) <= 0) --k;
        h[size_t(k++)] = p[size_t(i)];
    }
    // Walks back for the other side. t keeps the finished first side from being popped.
    for (int i = n - 2, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(h[size_t(k - 2)], h[size_t(k - 1)], p[size_t(i)]) <= 0) --k;
        h[size_t(k++)] = p[size_t(i)];
    }
    std::vector<float> out;
    // The last point repeats the first, so it is left out. The y values come along but do not
    // matter; the cut uses ymin and ymax.
    for (int i = 0; i < k - 1; ++i) out.insert(out.end(), {h[size_t(i)].x, h[size_t(i)].y, h[size_t(i)].z});
    return out;
}
} // namespace

// State kept out of the header, so users of the system do not need the Detour types. Outside Load
// and FreeMesh, the three Detour pointers are either all set or all null.
struct NavMeshSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    NavMeshBakeSettings settings;
    NavMeshBakeResult last;
    std::string cacheFolder = NavMeshSystem::DefaultCacheFolder();
    // Neither list owns its entries; components add themselves when enabled and leave when
    // disabled or, for agents, destroyed.
    std::vector<NavMeshSource*> sources;
    std::vector<NavMeshAgent*> agents;
    // The mask behind each used crowd filter slot. Entries at filterCount and beyond are stale.
    int filterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int filterCount = 0;
    bool warnedFilters = false;
    // Goes up when the mesh is cleared or replaced, so an agent that failed to join an earlier
    // mesh tries again.
    uint64_t generation = 0;

    ~Impl() { FreeMesh(); }

    // The crowd and the query point into the mesh, so they go first. Nulling the pointers lets
    // this run repeatedly, and filterCount resets because the filters lived in the crowd. Agent
    // indices are not touched here; Clear makes the agents leave beforehand.
    void FreeMesh() {
        if (crowd) dtFreeCrowd(crowd);
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        filterCount = 0;
    }

    // Replaces the current mesh with the given tiles. A failure frees whatever was set up so far,
    // so no half-built mesh remains. The crowd is sized from settings, which Bake must therefore
    // store first.
    bool Load(const NavMeshTiles& t, std::string& error) {
        FreeMesh();
        dtNavMeshParams p{};
        std::memcpy(p.orig, t.origin.data(), sizeof p.orig);
        p.tileWidth = t.tileWidth;
        p.tileHeight = t.tileHeight;
        p.maxTiles = t.maxTiles;
        p.maxPolys = t.maxPolys;
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(&p))) {
            error = "nav mesh layout rejected";
            FreeMesh();
            return false;
        }
        for (auto& tile : t.tiles) {
            // Detour reads the header at the start of the block, so a shorter one must not reach
            // it.
            if (tile.size() < sizeof(dtMeshHeader)) {
                error = "tile too small";
                FreeMesh();
                return false;
            }
            // DT_TILE_FREE_DATA hands this block to the mesh, which later frees it with dtFree, so
            // it has to come from dtAlloc. The copy also leaves t intact for saving to the cache.
            auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data(), tile.size());
            // The mesh takes ownership only on success, so a rejected block is freed here.
            if (dtStatusFailed(mesh->addTile(data, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                error = "tile rejected by Detour";
                FreeMesh();
                return false;
            }
        }
        query = dtAllocNavMeshQuery();
        crowd = dtAllocCrowd();
        // 4096 is the size of the query's search node pool. The radius given to the crowd is at
        // least that of the baked agent.
        if (!query || dtStatusFailed(query->init(mesh, 4096)) || !crowd ||
            !crowd->init(std::max(1, settings.maxAgents), std::max(settings.maxAgentRadius, settings.agentRadius), mesh)) {
            error = "cannot set up queries";
            FreeMesh();
            return false;
        }
        // Few samples: hundreds of animals share a frame budget of about a millisecond.
        dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
        // Changes avoidance profile 0, the one ParamsFor gives to all agents.
        oa.velBias = 0.5f;
        oa.adaptiveDivs = 5;
        oa.adaptiveRings = 2;
        oa.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &oa);
        // Must come first, so that slot 0 holds the all-areas filter that FilterSlot falls back
        // to.
        FilterSlot(-1);
        return true;
    }

    // Crowd filter slot for an area mask; slots are few, extra masks share slot 0 (all areas).
    int FilterSlot(int mask) {
        for (int i = 0; i < filterCount; ++i)
            if (filterMasks[i] == mask) return i;
        if (!crowd) return 0;
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            if (!warnedFilters) Log::Warning("NavMeshAgent: too many distinct area masks; extra ones walk all areas");
            warnedFilters = true;
            return 0;
        }
        // A slot stays taken until the mesh is freed, even when no agent uses its mask any longer.
        int slot = filterCount++;
        filterMasks[slot] = mask;
        dtQueryFilter* f = crowd->getEditableFilter(slot);
        f->setIncludeFlags(MaskToFlags(mask));
        f->setExcludeFlags(0);
        return slot;
    }

    // Converts the agent's public fields to crowd parameters and records what was sent. It may
    // claim a filter slot, so it needs a live crowd to be useful.
    dtCrowdAgentParams ParamsFor(NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.05f, a.radius);
        p.height = std::max(0.1f, a.height);
        // Negative, infinite and NaN values all become 0, which leaves the agent standing instead
        // of spreading bad numbers through the crowd.
        p.maxAcceleration = std::isfinite(a.acceleration) ? std::max(0.0f, a.acceleration) : 0.0f;
        p.maxSpeed = std::isfinite(a.speed) ? std::max(0.0f, a.speed) : 0.0f;
        // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and
        // shortens its path up to 15 m ahead.
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = static_cast<unsigned char>(FilterSlot(a.areaMask));
        p.userData = &a;
        // Keeps the raw fields, not the clamped values, because Sync compares against the raw
        // fields; otherwise a clamped agent would be pushed again each frame.
        a.pushedSpeed_ = a.speed;
        a.pushedAccel_ = a.acceleration;
        a.pushedRadius_ = a.radius;
        a.pushedHeight_ = a.height;
        a.pushedMask_ = a.areaMask;
        return p;
    }

    // Finds the closest point on a polygon allowed by mask inside a box around p. ref and out are
    // usable only when this returns true.
    bool Nearest(const Vec3& p, const Vec3& halfExtents, int mask, dtPolyRef& ref, Vec3& out) const {
        if (!query || !Finite(p)) return false;
        dtQueryFilter filter;
        filter.setIncludeFlags(MaskToFlags(mask));
        float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        float pt[3];
        ref = 0;
        // The search can succeed without a polygon in the box; ref is then 0.
        if (dtStatusFailed(query->findNearestPoly(&p.x, ext, &filter, &ref, pt)) || !ref) return false;
        out = {pt[0], pt[1], pt[2]};
        return true;
    }

    // Half extents of the search box for joining: a radius of 0.5 and a height of 2 give 1 m to
    // each side and 2 m up and down.
    static Vec3 PlacementExtents(const NavMeshAgent& a) {
        float r = std::max(1.0f, a.radius * 2);
        return {r, std::max(1.0f, a.height), r};
    }

    // Gives up the crowd slot but keeps hasDestination_ and destination_, so Join can resume the
    // trip after a rebake. Calling it for an agent without a slot is fine.
    void Leave(NavMeshAgent& a) {
        if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
        a.velocity_ = Vec3(0);
        a.pathPending_ = false;
    }

    // Joins the crowd at the mesh point nearest p; false when none is near or the crowd is
    // full (then crowdFull is set, and that is what the log says).
    bool Join(NavMeshAgent& a, const Vec3& p, bool* crowdFull = nullptr) {
        // Frees any old slot first, so Join also serves to move an agent that is already in the
        // crowd.
        Leave(a);
        // The attempt is recorded before anything can fail. Sync then waits for a new mesh or a
        // moved transform instead of searching again each frame.
        a.joinGeneration_ = generation;
        a.joinVersion_ = a.transform().version();
        if (!crowd) return false;
        dtPolyRef ref;
        Vec3 at;
        // The transform sits baseOffset above the mesh: at y = 5 with an offset of 1, the search
        // centres on y = 4.
        if (!Nearest(p - Vec3(0, a.baseOffset, 0), PlacementExtents(a), a.areaMask, ref, at)) return false;
        dtCrowdAgentParams params = ParamsFor(a);
        int idx = crowd->addAgent(&at.x, &params);
        if (idx < 0) {
            Log::Warning("NavMeshAgent '" + a.name() + "': the crowd is full (" + std::to_string(settings.maxAgents) +
                         " agents); it stands still");
            if (crowdFull) *crowdFull = true;
            return false;
        }
        a.crowdIndex_ = idx;
        a.nextPosition_ = at;
        a.warnedOffMesh_ = false;
        a.appliedStopped_ = a.isStopped;
        // Takes up a destination kept from before, as after a rebake. AddAgent and AgentWarp clear
        // it first, so those start without one.
        if (a.hasDestination_ && !a.isStopped) RequestTarget(a);
        return true;
    }

    // Looks the destination up again because polygon refs belong to one particular mesh. The agent
    // must be in the crowd. When nothing is near, the agent's state is left as it was.
    bool RequestTarget(NavMeshAgent& a) {
        dtPolyRef ref;
        Vec3 at;
        if (!Nearest(a.destination_, DestinationExtents(a), a.areaMask, ref, at)) return false;
        a.holding_ = false;
        a.pathPending_ = crowd->requestMoveTarget(a.crowdIndex_, ref, &at.x);
        return a.pathPending_;
    }

    // Wider than the placement box, so a rough target still counts: 2 m to each side and 4 m up
    // and down for a radius of 0.5 and a height of 2.
    static Vec3 DestinationExtents(const NavMeshAgent& a) {
        float r = std::max(2.0f, a.radius * 4);
        return {r, std::max(4.0f, a.height * 2), r};
    }

    // Carries changes made by game code into the crowd. It runs before the step so that they take
    // effect in the same frame.
    void Sync(NavMeshAgent& a) {
        if (a.crowdIndex_ < 0) {
            // Off the mesh: try again once something changed (a new mesh, or it was moved).
            if (crowd && (a.joinGeneration_ != generation || a.joinVersion_ != a.transform().version()))
                Join(a, a.transform().position());
            return;
        }
        // A version other than the one Read stored means someone else wrote the transform. With
        // updatePosition off the transform is free to differ, so it is not checked.
        if (a.updatePosition && a.transform().version() != a.writtenVersion_) {
            // Something else moved the object: a real move takes the agent along; a nudge (a
            // physics sync, a parent settling) is overwritten so the path is not replanned.
            Vec3 moved = a.transform().position() - Vec3(0, a.baseOffset, 0) - a.nextPosition_;
            // The sideways limit is squared, so 0.01 means 0.1 m. A shift of 0.08 m gives 0.0064
            // and is overwritten by Read, while 0.2 m gives 0.04 and rejoins at the new place.
            if (moved.x * moved.x + moved.z * moved.z > 0.01f || std::abs(moved.y) > 1.0f) {
                // A failed Join leaves crowdIndex_ at -1, and the crowd calls below need a valid
                // slot.
                if (!Join(a, a.transform().position())) return;
            }
            a.writtenVersion_ = a.transform().version();
        }
        if (a.speed != a.pushedSpeed_ || a.acceleration != a.pushedAccel_ || a.radius != a.pushedRadius_ ||
            a.height != a.pushedHeight_ || a.areaMask != a.pushedMask_) {
            dtCrowdAgentParams p = ParamsFor(a);
            crowd->updateAgentParameters(a.crowdIndex_, &p);
        }
        // Acts on the change alone: stopping drops the crowd target but keeps the destination, and
        // going on requests it anew.
        if (a.isStopped != a.appliedStopped_) {
            a.appliedStopped_ = a.isStopped;
            if (a.isStopped) crowd->resetMoveTarget(a.crowdIndex_);
            else if (a.hasDestination_) RequestTarget(a);
        }
    }

    // Copies the simulated state into the agent and its transform, and handles stopping near the
    // destination. The agent must be in the crowd.
    void Read(NavMeshAgent& a, float dt) {
        const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex_);
        if (!ca || !ca->active) return;
        Vec3 pos(ca->npos[0], ca->npos[1], ca->npos[2]);
        a.nextPosition_ = pos;
        a.velocity_ = Vec3(ca->vel[0], ca->vel[1], ca->vel[2]);
        const unsigned char ts = ca->targetState;
        // Pending covers the stages before Detour has a path; a stopped or holding agent has no
        // target and so is not pending.
        a.pathPending_ = a.hasDestination_ && !a.isStopped && !a.holding_ &&
                         (ts == DT_CROWDAGENT_TARGET_REQUESTING || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                          ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
        if (!a.hasDestination_) {
            a.remainingDistance_ = 0;
        } else if (ts == DT_CROWDAGENT_TARGET_VALID && ca->ncorners > 0) {
            // Adds up the legs through the known corners: 3 m to the first and 4 m to the second
            // give 7 m.
            float d = 0;
            Vec3 prev = pos;
            for (int i = 0; i < ca->ncorners; ++i) {
                Vec3 c(ca->cornerVerts[i * 3], ca->cornerVerts[i * 3 + 1], ca->cornerVerts[i * 3 + 2]);
                d += glm::distance(prev, c);
                prev = c;
            }
            // Only the next few corners are known; the rest is estimated straight.
            if (!(ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END))
                d += glm::distance(prev, Vec3(ca->targetPos[0], ca->targetPos[1], ca->targetPos[2]));
            a.remainingDistance_ = d;
        } else {
            // Without a valid path, as when stopped, holding or waiting for one, the straight
            // distance stands in. The holding test below depends on it.
            a.remainingDistance_ = glm::distance(pos, a.destination_);
        }
        // Stopping and starting use different limits so an agent at the edge does not flicker.
        // With stoppingDistance 2 and radius 0.5 it halts at 2 m and sets off again beyond 2.5 m.
        if (a.hasDestination_ && !a.isStopped && !a.pathPending_) {
            if (!a.holding_ && a.stoppingDistance > 0 && ts == DT_CROWDAGENT_TARGET_VALID &&
                a.remainingDistance_ <= a.stoppingDistance) {
                // Releases the target in the crowd while hasDestination_ stays true, so the agent
                // still counts as having a path.
                crowd->resetMoveTarget(a.crowdIndex_);
                a.holding_ = true;
            } else if (a.holding_ && a.remainingDistance_ > a.stoppingDistance + std::max(0.25f, a.radius)) {
                RequestTarget(a);  // pushed away, or the stopping distance shrank
            }
        }

        Transform& tr = a.transform();
        if (a.updatePosition) {
            Vec3 target = pos + Vec3(0, a.baseOffset, 0);
            // Writes only on a difference, so an agent at rest does not touch its transform each
            // frame.
            if (tr.position() != target) tr.SetPosition(target);
        }
        if (a.updateRotation && dt > 0) {
            Vec3 flat(a.velocity_.x, 0, a.velocity_.z);
            // Squared as well: below 0.1 m/s the direction is mostly noise and the object would
            // twitch.
            if (glm::dot(flat, flat) > 0.01f) {
                Quat want = math::LookRotation(flat);
                Quat now = tr.rotation();
                // Turns by at most angularSpeed * dt: 120 degrees/s over 0.05 s is 6 degrees.
                if (math::Angle(now, want) > 0.01f) tr.SetRotation(math::RotateTowards(now, want, a.angularSpeed * dt));
            }
        }
        // Remembers the version after our own writes, so the next Sync does not take them for an
        // outside move.
        a.writtenVersion_ = tr.version();
    }
};

NavMeshSystem::NavMeshSystem() : impl_(std::make_unique<Impl>()) {}

// Agents may outlive the system. Clearing system_ keeps their destructors and methods from calling
// into it afterwards.
NavMeshSystem::~NavMeshSystem() {
    for (auto* a : impl_->agents) {
        a->system_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

// An environment variable that is set but empty counts as unset. With neither available the result
// is empty, and Bake then works without a cache.
std::string NavMeshSystem::DefaultCacheFolder() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return (std::filesystem::path(x) / "fernwick").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (std::filesystem::path(h) / ".cache" / "fernwick").string();
    return {};
}

void NavMeshSystem::SetCacheFolder(std::string folder) { impl_->cacheFolder = std::move(folder); }
const std::string& NavMeshSystem::cacheFolder() const { return impl_->cacheFolder; }
bool NavMeshSystem::HasNavMesh() const { return impl_->mesh != nullptr; }
const NavMeshBakeResult& NavMeshSystem::lastBake() const { return impl_->last; }
const NavMeshBakeSettings& NavMeshSystem::settings() const { return impl_->settings; }
int NavMeshSystem::AgentCount() const { return int(impl_->agents.size()); }
int NavMeshSystem::SourceCount() const { return int(impl_->sources.size()); }

void NavMeshSystem::Clear() {
    // Leaving needs the crowd, so it comes before FreeMesh. The agents stay registered and can
    // join the next mesh.
    for (auto* a : impl_->agents) impl_->Leave(*a);
    impl_->FreeMesh();
    ++impl_->generation;
}

// Replaces the mesh with one made from the sources registered now. The old mesh is dropped before
// the new one exists, so a failed bake leaves none. Runs to completion on the calling thread.
bool NavMeshSystem::Bake(const NavMeshBakeSettings& requested) {
    auto& I = *impl_;
    const auto started = std::chrono::steady_clock::now();
    NavMeshBakeSettings s = requested;
    // Swaps a non-finite or too small value for a default instead of failing: an agentHeight of
    // 0.05 is below 0.1 and becomes 2.
    auto sane = [](float v, float lo, float fallback) { return std::isfinite(v) && v >= lo ? v : fallback; };
    s.agentRadius = sane(s.agentRadius, 0, 0.5f);
    s.agentHeight = sane(s.agentHeight, 0.1f, 2);
    s.agentMaxClimb = sane(s.agentMaxClimb, 0, 0.4f);
    s.agentMaxSlope = std::clamp(sane(s.agentMaxSlope, 0, 45), 0.0f, 89.0f);
    s.cellSize = sane(s.cellSize, 0.01f, 0.3f);
    s.cellHeight = sane(s.cellHeight, 0.01f, 0.2f);

    // Gather the input; agents lose their footing until the new mesh is in.
    NavMeshBuildInput in;
    for (auto* src : I.sources) {
        if (src->isObstacle()) {
            Vec3 c[8];
            // The radius is added here because the builder cuts obstacles after it has eroded the
            // ground.
            src->ObstacleCorners(s.agentRadius, c);
            NavMeshBuildInput::Obstacle o;
            o.footprint = HullXZ(c, 8);
            o.ymin = std::min({c[0].y, c[1].y, c[2].y, c[3].y, c[4].y, c[5].y, c[6].y, c[7].y});
            o.ymax = std::max({c[0].y, c[1].y, c[2].y, c[3].y, c[4].y, c[5].y, c[6].y, c[7].y});
            in.obstacles.push_back(std::move(o));
            continue;
        }
        if (!src->AppendTriangles(in.xyz, in.tris)) continue;
        // resize fills only the entries it adds, so earlier sources keep their areas: with 10
        // triangles present and 12 added, entries 10 to 21 get this source's id.
        in.areas.resize(in.tris.size() / 3, static_cast<unsigned char>(std::clamp(src->area, 0, 31)));
    }

    // Stored before Load runs, since Load sizes the crowd from it.
    I.settings = s;
    I.last = {};
    Clear();
    if (in.tris.empty()) {
        Log::Warning("NavMesh bake: no geometry from " + std::to_string(I.sources.size()) +
                     " source(s); there is no nav mesh");
        return false;
    }

    // Covers whatever can change the tiles, and a new setting that affects them must be added here
    // or old files would still match. The thread count and the crowd limits are left out because
    // the tiles do not depend on them.
    Hasher h;
    h.Value(kInputVersion);
    h.Bytes(in.xyz.data(), in.xyz.size() * sizeof(float));
    h.Bytes(in.tris.data(), in.tris.size() * sizeof(int));
    h.Bytes(in.areas.data(), in.areas.size());
    for (auto& o : in.obstacles) {
        h.Bytes(o.footprint.data(), o.footprint.size() * sizeof(float));
        h.Value(o.ymin);
        h.Value(o.ymax);
    }
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        h.Value(f);
    for (int v : {s.tileSize, s.minRegionArea, s.mergeRegionArea}) h.Value(v);

    std::string file = I.cacheFolder.empty() ? std::string() : NavMeshCache::FileFor(I.cacheFolder, h.h);
    I.last.cacheFile = file;
    std::optional<NavMeshTiles> tiles;
    if (!file.empty()) {
        std::string error;
        tiles = NavMeshCache::Load(file, h.h, error);
        // A file that reads well can still be refused by Detour. Resetting tiles sends both cases
        // to the rebuild below, while a missing file leaves error empty and is not logged.
        if (tiles && !I.Load(*tiles, error)) tiles.reset();
        if (!tiles && !error.empty()) Log::Warning("NavMesh cache file " + file + " is damaged (" + error + "); rebaking");
        I.last.fromCache = tiles.has_value();
    }
    if (!tiles) {
        std::string error;
        tiles = NavMeshBuilder::Build(in, s, error);
        if (!tiles) {
            Log::Warning("NavMesh bake produced no mesh: " + error);
            return false;
        }
        if (!I.Load(*tiles, error)) {
            Log::Error("NavMesh bake: " + error);
            return false;
        }
        // The mesh is already in use at this point, so a failed save costs only the time of the
        // next bake.
        if (!file.empty() && !NavMeshCache::Save(file, h.h, *tiles, error))
            Log::Warning("NavMesh cache not written: " + error);
    }
    // Raised before the agents join, so that Join records the new generation.
    ++I.generation;
    I.last.ok = true;
    I.last.tiles = int(tiles->tiles.size());
    I.last.polygons = tiles->polygons;
    I.last.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::Info("NavMesh " + std::string(I.last.fromCache ? "loaded" : "baked") + ": " + std::to_string(I.last.tiles) +
              " tiles, " + std::to_string(I.last.polygons) + " polygons in " + std::to_string(I.last.seconds) + " s");
    for (auto* a : I.agents) I.Join(*a, a->transform().position());
    return true;
}

std::optional<Vec3> NavMeshSystem::SamplePosition(const Vec3& point, float maxDistance, int areaMask) const {
    if (!Finite(point) || !std::isfinite(maxDistance)) {
        Log::Warning("NavMesh::SamplePosition: non-finite input " + Describe(point));
        return std::nullopt;
    }
    // Zero or negative distances still search a tiny box instead of an empty one.
    float r = std::max(maxDistance, 1e-3f);
    dtPolyRef ref;
    Vec3 at;
    if (!impl_->Nearest(point, Vec3(r), areaMask, ref, at)) return std::nullopt;
    // The search covers a box, and this trims it to a sphere: with r = 1, a point 0.9 away in both
    // x and z lies in the box but is 1.27 away and is refused.
    if (glm::distance(at, point) > r) return std::nullopt;
    return at;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them and pulls it straight
// into corners. A path that gets only part of the way still returns true, so callers need to look
// at status.
bool NavMeshSystem::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) const {
    path = {};
    auto& I = *impl_;
    if (!I.query) return false;
    const Vec3 ext(2, 4, 2);
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!I.Nearest(from, ext, areaMask, startRef, start) || !I.Nearest(to, ext, areaMask, endRef, end)) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(MaskToFlags(areaMask));
    // Bounds the corridor and the corner list alike. A route needing more polygons ends early and
    // is reported as Partial.
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    dtStatus st = I.query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    Vec3 last = end;
    // When the corridor stops short, the path ends at the point of its last polygon closest to the
    // wanted end.
    if (polys[npolys - 1] != endRef) I.query->closestPointOnPoly(polys[npolys - 1], &end.x, &last.x, nullptr);
    float corners[kMaxPolys * 3];
    int ncorners = 0;
    if (dtStatusFailed(I.query->findStraightPath(&start.x, &last.x, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                                 kMaxPolys)))
        return false;
    for (int i = 0; i < ncorners; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = (polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT)) ? NavMeshPathStatus::Complete
                                                                                          : NavMeshPathStatus::Partial;
    return true;
}

void NavMeshSystem::AddSource(NavMeshSource* source) {
    // Adding the same source twice has no effect, so its geometry is not baked twice.
    if (std::find(impl_->sources.begin(), impl_->sources.end(), source) == impl_->sources.end())
        impl_->sources.push_back(source);
}
void NavMeshSystem::RemoveSource(NavMeshSource* source) { std::erase(impl_->sources, source); }

void NavMeshSystem::AddAgent(NavMeshAgent* agent) {
    auto& I = *impl_;
    if (std::find(I.agents.begin(), I.agents.end(), agent) != I.agents.end()) return;
    I.agents.push_back(agent);
    agent->system_ = this;
    // Cleared before Join, which would otherwise resume a destination.
    agent->hasDestination_ = false;
    agent->holding_ = false;
    agent->remainingDistance_ = 0;
    I.Join(*agent, agent->transform().position());
}

void NavMeshSystem::RemoveAgent(NavMeshAgent* agent) {
    auto& I = *impl_;
    // Leave works on the crowd slot and must run while it is still valid. With system_ null
    // afterwards, the agent's destructor does not remove it a second time.
    I.Leave(*agent);
    agent->system_ = nullptr;
    agent->hasDestination_ = false;
    std::erase(I.agents, agent);
}

bool NavMeshSystem::AgentSetDestination(NavMeshAgent& a, const Vec3& p) {
    auto& I = *impl_;
    if (!Finite(p)) {
        Log::Warning("NavMeshAgent '" + a.name() + "': ignoring non-finite destination " + Describe(p));
        return false;
    }
    if (a.crowdIndex_ < 0) {
        // Logged once per stay off the mesh; a successful Join arms it again.
        if (!a.warnedOffMesh_)
            Log::Warning("NavMeshAgent '" + a.name() + "': SetDestination on an agent that is not on a NavMesh");
        a.warnedOffMesh_ = true;
        return false;
    }
    dtPolyRef ref;
    Vec3 at;
    if (!I.Nearest(p, Impl::DestinationExtents(a), a.areaMask, ref, at)) {
        if (!a.warnedDestination_)
            Log::Warning("NavMeshAgent '" + a.name() + "': destination " + Describe(p) + " is not near the NavMesh");
        a.warnedDestination_ = true;
        return false;
    }
    // Keeps the point on the mesh, not p, so distances are measured to a place the agent can
    // reach.
    a.destination_ = at;
    a.hasDestination_ = true;
    a.holding_ = false;
    if (a.isStopped) {
        a.appliedStopped_ = true;
        return true;
    }
    a.pathPending_ = I.crowd->requestMoveTarget(a.crowdIndex_, ref, &at.x);
    // A straight estimate until Read has corners to measure along.
    a.remainingDistance_ = glm::distance(a.nextPosition_, at);
    return a.pathPending_;
}

// Drops the crowd target only; the agent clears its own fields in ResetPath.
void NavMeshSystem::AgentResetPath(NavMeshAgent& a) {
    if (impl_->crowd && a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

bool NavMeshSystem::AgentWarp(NavMeshAgent& a, const Vec3& p) {
    auto& I = *impl_;
    if (!Finite(p)) {
        Log::Warning("NavMeshAgent '" + a.name() + "': ignoring Warp to non-finite " + Describe(p));
        return false;
    }
    // Cleared before Join so that the agent does not set off for its old destination from the new
    // place.
    a.hasDestination_ = false;
    a.holding_ = false;
    a.remainingDistance_ = 0;
    bool crowdFull = false;
    if (I.Join(a, p, &crowdFull)) {
        a.transform().SetPosition(a.nextPosition_ + Vec3(0, a.baseOffset, 0));
        // Marks the write above as our own, so Sync does not see it as an outside move and join
        // again.
        a.writtenVersion_ = a.joinVersion_ = a.transform().version();
        return true;
    }
    a.transform().SetPosition(p);
    a.nextPosition_ = p;
    // Leaving the transform where it was put is not a reason to try again next frame.
    a.joinVersion_ = a.writtenVersion_ = a.transform().version();
    // A full crowd has said so already; the place itself may be fine.
    if (crowdFull) return false;
    if (I.crowd && !a.warnedWarp_)
        Log::Warning("NavMeshAgent '" + a.name() + "': Warp to " + Describe(p) + " is not near the NavMesh");
    a.warnedWarp_ = true;
    return false;
}

// The three stages keep this order: agent changes go in, the crowd moves, results come out.
// Without a mesh there is no crowd and the agents are left alone.
void NavMeshSystem::AfterUpdate() {
    auto& I = *impl_;
    if (!I.crowd) return;
    // Agents may be removed by nothing here (no callbacks run), so the list is stable.
    for (auto* a : I.agents) I.Sync(*a);
    const float dt = Time::deltaTime();
    if (dt > 0) {
        // Splits long frames evenly: 0.12 s becomes 3 steps of 0.04 s. A frame of 0.5 s would need
        // 10, so it gets 4 steps, with the step length held at 0.05 s.
        int steps = std::min(kMaxCrowdSteps, int(std::ceil(dt / kMaxCrowdStep)));
        float step = std::min(dt / float(steps), kMaxCrowdStep);
        for (int i = 0; i < steps; ++i) I.crowd->update(step, nullptr);
    }
    // Also runs when dt is 0, so small outside nudges are still overwritten while time stands
    // still; turning is skipped then.
    for (auto* a : I.agents)
        if (a->crowdIndex_ >= 0) I.Read(*a, dt);
}

} // namespace engine
