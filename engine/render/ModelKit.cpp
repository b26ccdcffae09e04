/*
 * Makes meshes in code and puts them in the scene. Most primitives go through a MeshBuilder, while
 * the quad and plane fill the vertex arrays directly; terrain turns height samples into triangles
 * coloured by slope and height. TerrainChunks cuts the field into blocks and gives the larger ones
 * a coarser mesh, which MeshRenderer::MeshFor chooses by distance. Spawn wraps a mesh in an object
 * with a renderer, and SpawnTerrain uses it for each chunk. Near and far meshes must keep the same
 * border vertices, or gaps open between chunks.
 */
#include "engine/render/ModelKit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Clamps t, so callers can pass a plain ramp that runs below 0 or past 1.
Color Mix(const Color& a, const Color& b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

const Color kGrass{0.36f, 0.58f, 0.24f, 1};
const Color kDirt{0.45f, 0.35f, 0.24f, 1};
const Color kRock{0.50f, 0.50f, 0.48f, 1};
const Color kSand{0.76f, 0.70f, 0.52f, 1};
// Terrain chunks this far from the camera (at their nearest point) use half the resolution.
constexpr float kTerrainLodDistance = 60;

} // namespace

// Unsigned arithmetic wraps the same way everywhere. Only the low 24 bits are kept, which a float
// holds exactly, so the largest result is 16777215 / 16777216 and rounding cannot lift it to 1.
float ModelKit::Noise01(uint32_t seed, uint32_t i) {
    uint32_t x = seed * 747796405u + i * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return float(x & 0xffffff) / float(0x1000000);
}

Color ModelKit::Shade(const Color& c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Created on first use and then shared by every caller, so changing a property on the returned
// material changes everything drawn with it.
MaterialPtr ModelKit::VertexLit() {
    static MaterialPtr m = [] {
        auto x = Material::Create(ShaderKind::Lit);
        x->name = "VertexLit";
        return x;
    }();
    return m;
}

MaterialPtr ModelKit::VertexUnlit() {
    static MaterialPtr m = [] {
        auto x = Material::Create(ShaderKind::Unlit);
        x->name = "VertexUnlit";
        return x;
    }();
    return m;
}

// Unlike the vertex-colour materials, each call makes a separate one, so one water surface can be
// recoloured without touching another.
MaterialPtr ModelKit::WaterMaterial() {
    auto m = Material::Create(ShaderKind::Water, {0.12f, 0.32f, 0.45f, 0.8f});
    m->name = "Water";
    m->SetColor("_HorizonColor", {0.55f, 0.72f, 0.85f, 1});
    return m;
}

MeshPtr ModelKit::Cube(float size, const Color& c) { return Box(Vec3(size), c); }

MeshPtr ModelKit::Box(const Vec3& size, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.Box(Vec3(0), size);
    return b.Build("Box");
}

MeshPtr ModelKit::Sphere(float radius, const Color& c, int segments, int rings) {
    MeshBuilder b;
    b.color = c;
    b.Sphere(Vec3(0), Vec3(radius), segments, rings);
    return b.Build("Sphere");
}

MeshPtr ModelKit::Cylinder(float radius, float height, const Color& c, int segments) {
    MeshBuilder b;
    b.color = c;
    b.Cylinder({0, -height * 0.5f, 0}, {0, height * 0.5f, 0}, radius, radius, segments);
    return b.Build("Cylinder");
}

MeshPtr ModelKit::Quad(float w, float h, const Color& c) {
    auto m = std::make_shared<Mesh>("Quad");
    m->positions = {{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->colors.assign(4, c);
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise seen from -Z.
    m->indices = {0, 2, 1, 0, 3, 2};
    // The arrays were filled by hand, so no MeshBuilder::Build has finished this mesh; the call
    // has to come after the last write.
    m->MarkChanged();
    return m;
}

// Neighbouring cells share vertices, giving (cells + 1)² of them. Size 10 with 2 cells has a step
// of 5, vertices at -5, 0 and 5, and rows of 3, so the first cell uses vertices 0, 1, 3 and 4. A
// count below 1 becomes 1, which keeps the divisions defined.
MeshPtr ModelKit::Plane(float size, int cells, const Color& c) {
    cells = std::max(1, cells);
    auto m = std::make_shared<Mesh>("Plane");
    float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            m->positions.push_back({-size / 2 + step * float(x), 0, -size / 2 + step * float(z)});
            m->normals.push_back({0, 1, 0});
            m->colors.push_back(c);
            m->uvs.push_back({float(x) / float(cells), float(z) / float(cells)});
        }
    int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t i0 = uint32_t(z * row + x), i1 = i0 + 1, i2 = i0 + uint32_t(row), i3 = i2 + 1;
            // cross(b - a, c - a) = +Y.
            m->indices.insert(m->indices.end(), {i0, i2, i3, i0, i3, i1});
        }
    m->MarkChanged();
    return m;
}

// Grass, dirt on slopes, rock on steep or high ground, sand by the water; (x, z) seeds the
// per-cell variation so near and far chunks colour a cell alike.
static Color GroundColor(const Vec3& a, const Vec3& b, const Vec3& c, int x, int z, float waterLevel) {
    Vec3 nrm = glm::normalize(glm::cross(b - a, c - a));
    // Corners arrive in either winding, and the slope tests below need the normal that points up.
    if (nrm.y < 0) nrm = -nrm;
    float h = (a.y + b.y + c.y) / 3;
    float noise = ModelKit::Noise01(uint32_t(x * 7 + 3), uint32_t(z * 13 + 1));
    Color col = ModelKit::Shade(kGrass, 0.9f + noise * 0.15f);
    // The blends are laid over each other, so a later one can hide an earlier one. With nrm.y =
    // 0.7, dirt gets 0.23 * 6 = 1.38, clamped to full cover, and rock then takes 0.1 * 6 = 0.6 of
    // the result.
    if (nrm.y < 0.93f) col = Mix(col, kDirt, (0.93f - nrm.y) * 6);
    if (nrm.y < 0.8f) col = Mix(col, kRock, (0.8f - nrm.y) * 6);
    // Starts 0.6 above the water and reaches 0.9 strength at the water line itself.
    if (h < waterLevel + 0.6f) col = Mix(col, kSand, (waterLevel + 0.6f - h) * 1.5f);
    // Fades in from height 16 and covers fully at 21, whatever the slope.
    if (h > 16) col = Mix(col, kRock, (h - 16) * 0.2f);
    return col;
}

// Cells [x0, x1) × [z0, z1) of the field.
static MeshPtr TerrainCells(const HeightField& f, float waterLevel, int x0, int z0, int x1, int z1) {
    MeshBuilder b;
    float cell = f.cellSize();
    Vec3 o = f.origin();
    // Takes sample indices, not cell indices: a chunk reads up to and including x1 and z1, the
    // same samples its neighbour starts from, so full chunks meet exactly.
    auto P = [&](int x, int z) { return Vec3(o.x + float(x) * cell, f.Sample(x, z), o.z + float(z) * cell); };
    auto colorFor = [&](const Vec3& a, const Vec3& bb, const Vec3& c, int x, int z) {
        return GroundColor(a, bb, c, x, z, waterLevel);
    };
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            Vec3 p00 = P(x, z), p10 = P(x + 1, z), p01 = P(x, z + 1), p11 = P(x + 1, z + 1);
            // Split along the (x, z + 1)-(x + 1, z) diagonal, as the physics height field is:
            // split the other way, the drawn ground and the ground feet stand on part by up to
            // half the cell's twist, and deer sink into or hover over it.
            b.color = colorFor(p00, p01, p10, x, z);
            b.Triangle(p00, p01, p10, {0, 1, 0});
            // The second half takes its noise from x + 1, so the two triangles of a cell differ in
            // shade; the first triangle of the next cell uses that same noise value.
            b.color = colorFor(p10, p01, p11, x + 1, z);
            b.Triangle(p10, p01, p11, {0, 1, 0});
        }
    return b.Build("Terrain");
}

// The same cells at half the resolution for far chunks. Border edges keep every vertex, so
// the far chunk meets a full one (or another far one) without cracks.
static MeshPtr FarTerrainCells(const HeightField& f, float waterLevel, int x0, int z0, int x1, int z1) {
    MeshBuilder b;
    float cell = f.cellSize();
    Vec3 o = f.origin();
    auto P = [&](int x, int z) { return Vec3(o.x + float(x) * cell, f.Sample(x, z), o.z + float(z) * cell); };
    auto colorFor = [&](const Vec3& a, const Vec3& bb, const Vec3& c, int x, int z) {
        return GroundColor(a, bb, c, x, z, waterLevel);
    };
    for (int z = z0; z < z1; z += 2)
        for (int x = x0; x < x1; x += 2) {
            // An odd span leaves a last coarse cell one cell wide: 0 to 5 is cut into 0-2, 2-4 and
            // 4-5.
            int xe = std::min(x + 2, x1), ze = std::min(z + 2, z1);
            // Corners and border midpoints around the coarse cell, in order.
            std::vector<Vec3> ring;
            // Edge i runs from corner i to corner i + 1 around the ring; the apex search below
            // depends on this numbering.
            std::array<bool, 4> border = {z == z0, xe == x1, ze == z1, x == x0};
            ring.push_back(P(x, z));
            // An edge only one cell long has no sample in its middle to add.
            if (border[0] && xe - x == 2) ring.push_back(P(x + 1, z));
            int first[4] = {};
            first[1] = int(ring.size());
            ring.push_back(P(xe, z));
            if (border[1] && ze - z == 2) ring.push_back(P(xe, z + 1));
            first[2] = int(ring.size());
            ring.push_back(P(xe, ze));
            if (border[2] && xe - x == 2) ring.push_back(P(x + 1, ze));
            first[3] = int(ring.size());
            ring.push_back(P(x, ze));
            if (border[3] && ze - z == 2) ring.push_back(P(x, z + 1));
            // Fan from a corner that lies on no border edge (corner i sits on edges i-1 and i).
            int apex = 0;
            // A fan started on a border edge would join that corner, the midpoint and the next
            // corner, which lie in one line seen from above. In the cell at (x0, z0), edges 0 and
            // 3 are borders, so corner 2 is chosen; the ring has 6 points, the apex is index 3,
            // and the fan makes 4 triangles.
            for (int c = 0; c < 4; ++c)
                if (!border[size_t(c)] && !border[size_t((c + 3) % 4)]) {
                    apex = first[c];
                    break;
                }
            int n = int(ring.size());
            for (int i = 1; i + 1 < n; ++i) {
                const Vec3& a = ring[size_t(apex)];
                const Vec3& p1 = ring[size_t((apex + i) % n)];
                const Vec3& p2 = ring[size_t((apex + i + 1) % n)];
                b.color = colorFor(a, p1, p2, x + i, z);
                b.Triangle(a, p1, p2, {0, 1, 0});
            }
        }
    return b.Build("TerrainFar");
}

MeshPtr ModelKit::Terrain(const HeightField& f, float waterLevel) {
    // The resolution counts samples per side, so 65 samples make 64 cells.
    int cells = f.resolution() - 1;
    return TerrainCells(f, waterLevel, 0, 0, cells, cells);
}

std::vector<MeshPtr> ModelKit::TerrainChunks(const HeightField& f, float waterLevel, int chunksPerSide) {
    int cells = f.resolution() - 1;
    // No more chunks than cells per side, so no chunk comes out empty.
    int k = std::clamp(chunksPerSide, 1, std::max(1, cells));
    std::vector<MeshPtr> out;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            // Multiplying before dividing spreads the remainder and makes each end equal the next
            // start: 10 cells in 4 chunks are cut at 0, 2, 5, 7 and 10.
            int x0 = cells * i / k, x1 = cells * (i + 1) / k, z0 = cells * j / k, z1 = cells * (j + 1) / k;
            MeshPtr chunk = TerrainCells(f, waterLevel, x0, z0, x1, z1);
            // From 4 cells per side, no coarse cell touches two opposite borders, so the fan in
            // FarTerrainCells finds a free corner. Smaller chunks get no far mesh and are drawn in
            // full at any distance.
            if (x1 - x0 >= 4 && z1 - z0 >= 4) {
                chunk->lodMesh = FarTerrainCells(f, waterLevel, x0, z0, x1, z1);
                chunk->lodDistance = kTerrainLodDistance;
            }
            out.push_back(chunk);
        }
    return out;
}

GameObject* ModelKit::SpawnTerrain(Engine& eng, const std::string& name, const HeightField& field, float waterLevel,
                                   int chunksPerSide, Transform* parent) {
    GameObject* root = eng.CreateGameObject(name, parent);
    int i = 0;
    for (auto& chunk : TerrainChunks(field, waterLevel, chunksPerSide)) {
        auto* go = Spawn(eng, name + "Chunk" + std::to_string(i++), chunk, Vec3(0), nullptr, &root->transform());
        // Spawn placed the chunk at the world origin; this moves it onto the root, so terrain
        // under a displaced parent is displaced with it.
        go->transform().SetLocalPosition(Vec3(0));
        go->GetComponent<MeshRenderer>()->castShadows = false;
    }
    return root;
}

MeshPtr ModelKit::Water(float size, int cells) {
    auto m = Plane(size, cells, Color::White());
    m->name = "Water";
    return m;
}

// The position is in world space even when a parent is given. A null material falls back to the
// shared VertexLit one.
GameObject* ModelKit::Spawn(Engine& eng, const std::string& name, MeshPtr mesh, const Vec3& position,
                            MaterialPtr material, Transform* parent) {
    GameObject* go = eng.CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<MeshRenderer>(std::move(mesh), material ? std::move(material) : VertexLit());
    return go;
}

} // namespace engine
