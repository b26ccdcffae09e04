/*
 * Edits and checks triangle mesh data and keeps the values derived from it in step. Code that
 * changes the arrays directly must finish with MarkChanged, which recomputes the box and bumps the
 * version; Append does so itself, while RecalculateNormals bumps only the version. The id stays
 * with a mesh for life, and the destructor reports it so that GPU copies can be released.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/detail/GpuGraveyard.h"

namespace engine {

namespace {
uint64_t nextMeshId = 0;
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Mesh::Mesh() : id_(++nextMeshId) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(++nextMeshId) {}

// version_ starts again at 1, which is fine because the new id sets the copy apart. lodMesh is
// shared with the source, not duplicated.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), colors(o.colors), uvs(o.uvs),
      indices(o.indices), subMeshes(o.subMeshes), blendShapes(o.blendShapes), boneIndices(o.boneIndices),
      bindPoses(o.bindPoses), lodMesh(o.lodMesh), lodDistance(o.lodDistance), bounds_(o.bounds_), id_(++nextMeshId) {}

Mesh::~Mesh() { detail::GpuGraveyard::MeshDied(id_); }

// Without sub-meshes every i, even one out of range, gets the full index range. Otherwise a bad i
// gets an empty range.
SubMesh Mesh::GetSubMesh(int i) const {
    if (subMeshes.empty()) return {0, uint32_t(indices.size())};
    if (i < 0 || i >= int(subMeshes.size())) return {0, 0};
    return subMeshes[i];
}

// With duplicate names the first one added wins; AddBlendShape does not check for them.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (int i = 0; i < int(blendShapes.size()); ++i)
        if (blendShapes[i].name == shapeName) return i;
    return -1;
}

int Mesh::AddBlendShape(const std::string& shapeName, std::vector<Vec3> deltas) {
    if (deltas.size() != positions.size()) {
        Log::Error("Mesh " + name + ": blend shape " + shapeName + " has " + std::to_string(deltas.size()) +
                   " deltas for " + std::to_string(positions.size()) + " vertices");
        return -1;
    }
    blendShapes.push_back({shapeName, std::move(deltas)});
    return int(blendShapes.size()) - 1;
}

// Sums the normals of the triangles that share a vertex, so shared vertices shade smoothly and
// separate ones stay flat. The cross products are not normalised first: their length is twice the
// triangle's area, so large triangles weigh more. Vertices without a usable sum point up.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    // Writing i + 2 on the left skips an incomplete last triangle and avoids unsigned underflow
    // when there are no indices.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    Bounds b;
    if (!positions.empty()) {
        Vec3 lo = positions[0], hi = positions[0];
        for (auto& p : positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        b = Bounds::FromMinMax(lo, hi);
    }
    // The counter is shared by all meshes and moves only on a real difference, so an edit that
    // keeps the box leaves it alone.
    if (b.center != bounds_.center || b.extents != bounds_.extents) ++boundsChanges_;
    bounds_ = b;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

// Stops at the first problem and describes it in why; on success why is left untouched.
bool Mesh::IsValid(std::string* why) const {
    auto fail = [&](const std::string& w) {
        if (why) *why = name + ": " + w;
        return false;
    };
    if (positions.empty()) return fail("no vertices");
    if (indices.empty() || indices.size() % 3) return fail("index count not a positive multiple of 3");
    for (auto& p : positions)
        if (!Finite(p)) return fail("non-finite position");
    for (auto& n : normals)
        if (!Finite(n)) return fail("non-finite normal");
    if (!normals.empty() && normals.size() != positions.size()) return fail("normal count");
    if (!colors.empty() && colors.size() != positions.size()) return fail("colour count");
    if (!uvs.empty() && uvs.size() != positions.size()) return fail("uv count");
    for (auto i : indices)
        if (i >= positions.size()) return fail("index out of range");
    // Widened to size_t so that a large start plus count cannot wrap round in 32 bits and pass the
    // test.
    for (auto& s : subMeshes)
        if (size_t(s.indexStart) + s.indexCount > indices.size()) return fail("sub-mesh out of range");
    for (auto& bs : blendShapes) {
        if (bs.deltas.size() != positions.size()) return fail("blend shape size");
        for (auto& d : bs.deltas)
            if (!Finite(d)) return fail("non-finite blend shape delta");
    }
    if (!boneIndices.empty()) {
        if (boneIndices.size() != positions.size()) return fail("bone index count");
        for (auto b : boneIndices)
            if (b >= bindPoses.size()) return fail("bone index out of range");
    }
    return true;
}

// Merges positions, normals, colours, uvs and indices only; sub-meshes, blend shapes and bone data
// stay as they were.
void Mesh::Append(const Mesh& o, const Mat4& m) {
    uint32_t base = uint32_t(positions.size());
    size_t oldCount = positions.size();
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0). The matrix must be invertible.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    bool needColors = !colors.empty() || !o.colors.empty();
    bool needUvs = !uvs.empty() || !o.uvs.empty();
    // Existing vertices are filled in before new ones arrive, so each optional array stays empty
    // or as long as positions.
    if (needColors && colors.empty()) colors.assign(oldCount, Color::White());
    if (needUvs && uvs.empty()) uvs.assign(oldCount, Vec2(0));
    bool needNormals = !normals.empty() || !o.normals.empty();
    // The other mesh is const, so its missing normals are worked out on a scratch copy.
    Mesh tmp;
    const std::vector<Vec3>* on = &o.normals;
    if (needNormals && o.normals.empty() && !o.positions.empty()) {
        tmp.positions = o.positions;
        tmp.indices = o.indices;
        tmp.RecalculateNormals();
        on = &tmp.normals;
    }
    // Must run before the loop below adds positions, because it rebuilds normals for every vertex
    // present.
    if (needNormals && normals.empty() && oldCount) RecalculateNormals();
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(Vec3(m * Vec4(o.positions[i], 1)));
        if (needNormals) normals.push_back(glm::normalize(nm * (*on)[i]));
        if (needColors) colors.push_back(o.colors.empty() ? Color::White() : o.colors[i]);
        if (needUvs) uvs.push_back(o.uvs.empty() ? Vec2(0) : o.uvs[i]);
    }
    // A mirrored transform turns triangles inside out; swap two corners to keep them facing out.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    for (size_t i = 0; i + 2 < o.indices.size(); i += 3) {
        indices.push_back(base + o.indices[i]);
        indices.push_back(base + o.indices[flip ? i + 2 : i + 1]);
        indices.push_back(base + o.indices[flip ? i + 1 : i + 2]);
    }
    MarkChanged();
}

} // namespace engine
