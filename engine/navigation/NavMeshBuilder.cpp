/*
 * Turns triangles and obstacle footprints into Detour tile data with Recast. Build marks which
 * triangles are walkable, chooses a tile grid whose ids fit a poly ref, sorts triangles into
 * per-tile buckets and lets worker threads call BuildTile for the filled ones. The workers share
 * the input, the areas and the Layout read-only, and write to result slots of their own. After
 * they have joined, Build gathers the non-empty tiles in index order, so the thread count does not
 * affect the result.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Recast objects must go back through their matching free function. Held in unique_ptr with these
// deleters, they are released on each early return of BuildTile.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The grid Build settles on before any worker starts. tileSize and borderSize are in cells,
// tileWorld is tileSize * cellSize in world units, and bmin and bmax bound the whole input.
struct Layout {
    float bmin[3], bmax[3];
    int tilesX = 0, tilesZ = 0;
    int tileSize = 0;
    float tileWorld = 0;
    int borderSize = 0;
};

// One tile, start to end. Returns empty data for a tile with nothing walkable.
std::vector<unsigned char> BuildTile(const NavMeshBuildInput& in, const std::vector<int>& triList,
                                     const std::vector<unsigned char>& triAreas, const NavMeshBakeSettings& s,
                                     const Layout& L, int tx, int tz, int& polyCount) {
    // Stays 0 on each early return; the count is set once the Detour data exists.
    polyCount = 0;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up while climb rounds down, so counting in cells does not let the
    // agent fit or climb where its real size would not. A radius of 0.5 with cells of 0.3 becomes
    // 2 cells, or 0.6.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The region settings are side lengths in cells and Recast wants areas: 8 becomes 64 cells.
    cfg.minRegionArea = s.minRegionArea * s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea * s.mergeRegionArea;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = L.tileSize;
    cfg.borderSize = L.borderSize;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A distance under 0.9 cells becomes 0, which turns detail height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const float border = float(cfg.borderSize) * cfg.cs;
    // The bounds reach one border beyond the tile on each side, matching the width of tileSize + 2
    // * borderSize cells. Neighbouring tiles thus see the same geometry along their common edge
    // and their polygons meet there.
    cfg.bmin[0] = L.bmin[0] + float(tx) * L.tileWorld - border;
    cfg.bmin[2] = L.bmin[2] + float(tz) * L.tileWorld - border;
    cfg.bmax[0] = L.bmin[0] + float(tx + 1) * L.tileWorld + border;
    cfg.bmax[2] = L.bmin[2] + float(tz + 1) * L.tileWorld + border;
    // Height range of this tile's own triangles keeps the span column short.
    float ymin = 1e30f, ymax = -1e30f;
    // Needs a non-empty triList, or ymin and ymax keep their 1e30 starting values. Build skips
    // empty buckets.
    for (int t : triList)
        for (int k = 0; k < 3; ++k) {
            float y = in.xyz[size_t(in.tris[size_t(t) * 3 + size_t(k)]) * 3 + 1];
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
    cfg.bmin[1] = ymin - cfg.ch;
    // Adds headroom for an agent on the highest triangle, but caps the column at what a span can
    // hold in its height bits.
    cfg.bmax[1] = std::min(ymax + s.agentHeight + cfg.ch, cfg.bmin[1] + float(RC_SPAN_MAX_HEIGHT - 1) * cfg.ch);

    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
    // The vertex array is passed whole, so the indices can be copied unchanged; triangles and
    // areas are narrowed to this tile.
    std::vector<int> tris;
    tris.reserve(triList.size() * 3);
    std::vector<unsigned char> areas;
    areas.reserve(triList.size());
    for (int t : triList) {
        for (int k = 0; k < 3; ++k) tris.push_back(in.tris[size_t(t) * 3 + size_t(k)]);
        areas.push_back(triAreas[size_t(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, in.xyz.data(), int(in.xyz.size() / 3), tris.data(), areas.data(), int(areas.size()),
                              *hf, cfg.walkableClimb))
        return {};
    // The order matters: the first filter can make low obstacles walkable again, and the next two
    // then take away ledges and places without enough headroom, including any the first one added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return {};
    // The compact field holds what the later steps need, so the larger one can go before they
    // allocate.
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Obstacles are cut after the erosion because Bake has already grown their footprints by the
    // agent radius; cutting them earlier would apply the radius twice.
    for (auto& o : in.obstacles) {
        // Fewer than nine floats is fewer than three points, which encloses no area.
        if (o.footprint.size() < 9) continue;
        // The lower bound drops by the climb height so that floor just under a box is cut too:
        // with a climb of 0.4, a box starting at 0.3 also removes ground at height 0.
        rcMarkConvexPolyArea(&ctx, o.footprint.data(), int(o.footprint.size() / 3), o.ymin - s.agentMaxClimb, o.ymax,
                             RC_NULL_AREA, *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    if (cset->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    // Vertex indices are 16-bit here, with 0xffff kept as the null index.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};

    // Recast kept area + 1 (0 means unwalkable there); Detour gets the nav area id itself.
    std::vector<unsigned short> flags(size_t(pmesh->npolys));
    // Undoes the + 1 that Build added when marking triangles. Area 17 arrives as 18, is stored as
    // 17 and gets flag 1 << 1, the same bit as area 1.
    for (int i = 0; i < pmesh->npolys; ++i) {
        unsigned char a = pmesh->areas[i] > 0 ? pmesh->areas[i] - 1 : 0;
        pmesh->areas[i] = a;
        flags[size_t(i)] = static_cast<unsigned short>(1u << (a % 16));
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = flags.data();
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    std::memcpy(p.bmin, pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, pmesh->bmax, sizeof p.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // Detour allocated the block, so it is copied into a vector and given back with dtFree; the
    // result then has ordinary ownership.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    polyCount = pmesh->npolys;
    return out;
}

// Smallest power of two not below v: 5 gives 8, and 0 or 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up, so 5 gives 3; for the powers of two passed in here it is exact.
int Log2(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}

} // namespace

// Fills error on each failing path. Triangle indices must already be valid, since they are used
// here without a range check.
std::optional<NavMeshTiles> NavMeshBuilder::Build(const NavMeshBuildInput& in, const NavMeshBakeSettings& s,
                                                  std::string& error) {
    const size_t triCount = in.tris.size() / 3;
    if (triCount == 0) {
        error = "no triangles";
        return std::nullopt;
    }
    Layout L;
    rcCalcBounds(in.xyz.data(), int(in.xyz.size() / 3), L.bmin, L.bmax);

    // Walkable test on either winding: sources come from builders with their own conventions.
    const float cosSlope = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);
    // Triangles begin as unwalkable and are still rasterised when they stay so, which lets walls
    // and steep slopes block the ground around them.
    std::vector<unsigned char> triAreas(triCount, RC_NULL_AREA);
    for (size_t t = 0; t < triCount; ++t) {
        const float* a = &in.xyz[size_t(in.tris[t * 3]) * 3];
        const float* b = &in.xyz[size_t(in.tris[t * 3 + 1]) * 3];
        const float* c = &in.xyz[size_t(in.tris[t * 3 + 2]) * 3];
        float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Compares the normal's vertical part with the cosine of the slope limit: at 45 degrees it
        // must be at least about 0.707. The length test leaves out triangles without area and
        // avoids dividing by zero. Ids are stored plus one because 0 is RC_NULL_AREA.
        if (len > 0 && std::abs(n[1]) / len >= cosSlope) triAreas[t] = static_cast<unsigned char>(std::min(31, int(in.areas[t])) + 1);
    }

    // Grow tiles until tile and polygon ids fit a 32-bit poly ref (22 bits between them).
    L.tileSize = std::clamp(s.tileSize, 16, 1024);
    // Twelve bits allow 4096 tiles. With cells of 0.3 and tiles of 64 cells, a 2000 x 2000 world
    // needs 105 x 105 = 11025 tiles, or 14 bits; doubling to 128 cells gives 53 x 53 = 2809, which
    // fits in 12.
    for (;;) {
        L.tileWorld = float(L.tileSize) * s.cellSize;
        L.tilesX = std::max(1, int(std::ceil((L.bmax[0] - L.bmin[0]) / L.tileWorld)));
        L.tilesZ = std::max(1, int(std::ceil((L.bmax[2] - L.bmin[2]) / L.tileWorld)));
        if (Log2(NextPow2(L.tilesX * L.tilesZ)) <= 12 || L.tileSize >= 1024) break;
        L.tileSize *= 2;
    }
    const int tileBits = Log2(NextPow2(L.tilesX * L.tilesZ));
    // Reached when the loop stopped at the size limit with the grid still too fine.
    if (tileBits > 12) {
        error = "world too large for the tile grid";
        return std::nullopt;
    }
    // The eroded radius plus three spare cells, so that effects at the rim of the padded area stay
    // outside the tile proper. A radius of 0.5 with cells of 0.3 gives 2 + 3 = 5.
    L.borderSize = int(std::ceil(s.agentRadius / s.cellSize)) + 3;

    // Which triangles touch which tile (tile rectangle grown by the border).
    const int tileCount = L.tilesX * L.tilesZ;
    // Row by row: tile (x, z) is bucket z * tilesX + x. A triangle goes into several buckets when
    // it crosses tiles or borders.
    std::vector<std::vector<int>> buckets(static_cast<size_t>(tileCount));
    const float border = float(L.borderSize) * s.cellSize;
    for (size_t t = 0; t < triCount; ++t) {
        float minx = 1e30f, maxx = -1e30f, minz = 1e30f, maxz = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.xyz[size_t(in.tris[t * 3 + size_t(k)]) * 3];
            minx = std::min(minx, v[0]);
            maxx = std::max(maxx, v[0]);
            minz = std::min(minz, v[2]);
            maxz = std::max(maxz, v[2]);
        }
        // Uses the triangle's bounding rectangle, so a bucket may hold triangles that miss the
        // tile; rasterising clips them. The clamp catches the border reaching outside the grid,
        // where the index would be -1 or tilesX.
        int x0 = std::clamp(int(std::floor((minx - border - L.bmin[0]) / L.tileWorld)), 0, L.tilesX - 1);
        int x1 = std::clamp(int(std::floor((maxx + border - L.bmin[0]) / L.tileWorld)), 0, L.tilesX - 1);
        int z0 = std::clamp(int(std::floor((minz - border - L.bmin[2]) / L.tileWorld)), 0, L.tilesZ - 1);
        int z1 = std::clamp(int(std::floor((maxz + border - L.bmin[2]) / L.tileWorld)), 0, L.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[size_t(z * L.tilesX + x)].push_back(int(t));
    }

    // Sized before the threads start and indexed by tile. One worker writes a given slot, so no
    // lock is needed.
    std::vector<std::vector<unsigned char>> built(static_cast<size_t>(tileCount));
    std::vector<int> polys(size_t(tileCount), 0);
    std::atomic<int> next{0};
    // fetch_add hands each tile index to one worker, and idle workers simply take the next one,
    // which evens out cheap and costly tiles. The % and / recover x and z from the bucket index.
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < tileCount;) {
            if (buckets[size_t(i)].empty()) continue;
            built[size_t(i)] =
                BuildTile(in, buckets[size_t(i)], triAreas, s, L, i % L.tilesX, i / L.tilesX, polys[size_t(i)]);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    int workers = s.threads > 0 ? s.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min(workers, tileCount);
    {
        // The calling thread works too, so the pool starts one thread fewer. Leaving the block
        // joins the jthreads, and the results must not be read before that.
        std::vector<std::jthread> pool;
        for (int w = 1; w < workers; ++w) pool.emplace_back(work);
        work();
    }

    NavMeshTiles out;
    out.origin = {L.bmin[0], L.bmin[1], L.bmin[2]};
    out.tileWidth = out.tileHeight = L.tileWorld;
    // The 22 bits are split between tile and polygon ids: 9 tiles round up to 16, taking 4 bits,
    // which leaves 18 bits or 262144 polygons per tile.
    out.maxTiles = NextPow2(tileCount);
    out.maxPolys = 1 << (22 - tileBits);
    int maxTilePolys = 0;
    for (int i = 0; i < tileCount; ++i) {
        if (built[size_t(i)].empty()) continue;
        out.polygons += polys[size_t(i)];
        maxTilePolys = std::max(maxTilePolys, polys[size_t(i)]);
        out.tiles.push_back(std::move(built[size_t(i)]));
    }
    if (out.tiles.empty()) {
        error = "nothing walkable";
        return std::nullopt;
    }
    // The polygon limit follows from the tile count, so it can be checked only once the tiles are
    // built.
    if (maxTilePolys > out.maxPolys) {
        error = "a tile has more polygons than a poly ref can hold; use a smaller tile size";
        return std::nullopt;
    }
    return out;
}

} // namespace engine
