#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

StaticBatch::StaticBatch(const Vec3& origin, float cellSize, int cellsPerSide)
    : origin_(origin), cellSize_(std::isfinite(cellSize) && cellSize > 0 ? cellSize : 1.0f),
      cellsPerSide_(std::max(1, cellsPerSide)) {}

// Numbers cells row by row along x. With origin 0, cellSize 10 and 4 cells a side, x = 25 and z =
// 12 give column 2, row 1 and cell 1 * 4 + 2 = 6; x = -3 floors to -1 and is clamped to column 0.
int StaticBatch::CellOf(float x, float z) const {
    auto axis = [&](float v, float o) {
        float f = (v - o) / cellSize_;
        if (!std::isfinite(f)) return 0;
        return std::clamp(int(std::floor(f)), 0, cellsPerSide_ - 1);
    };
    return axis(z, origin_.z) * cellsPerSide_ + axis(x, origin_.x);
}

// Each refusal uses the comma operator to store the reason and then return false, so why must not
// be null.
bool StaticBatch::Mergeable(const MeshRenderer& r, bool asBase, std::string* why) {
    const Mesh* m = r.mesh.get();
    // Merged, a switched-off renderer would start drawing.
    if (!r.enabled() || !r.gameObject().activeInHierarchy()) return *why = "it is switched off", false;
    if (!m || m->indices.empty()) return *why = "no mesh", false;
    if (r.sharedMaterials.empty() || !r.sharedMaterials[0]) return *why = "no material", false;
    if (!m->blendShapes.empty() || !m->boneIndices.empty()) return *why = "its mesh deforms", false;
    if (r.tint != Color::White()) return *why = "it is tinted", false;
    if (!m->IsValid(why)) return false;
    if (!asBase && m->lodMesh) return *why = "its mesh has stand-ins", false;
    // A base is appended whole under its first material, so every level must be a single submesh
    // covering all of its indices.
    if (asBase)
        for (const Mesh* level = m; level; level = level->lodMesh.get())
            if (level->subMeshCount() != 1 || level->GetSubMesh(0).indexCount != level->indices.size())
                return *why = "a cell's own mesh has one material", false;
    return true;
}

// Returns an index because a later push_back may move the groups and leave a reference dangling.
// Indices hold until Build, as groups are only appended.
size_t StaticBatch::GroupFor(const Key& key, const MaterialPtr& material) {
    // Newest first: triangles of one renderer mostly land in the groups it just made.
    for (size_t i = groups_.size(); i-- > 0;)
        if (groups_[i].key == key) return i;
    Group g;
    g.key = key;
    g.material = material;
    g.pieces = std::make_unique<Mesh>();
    groups_.push_back(std::move(g));
    return groups_.size() - 1;
}

bool StaticBatch::AddBase(MeshRenderer& r) {
    std::string why;
    if (!Mergeable(r, true, &why)) {
        Log::Warning("StaticBatch: " + r.gameObject().name() + " stays drawn on its own: " + why);
        return false;
    }
    Vec3 c = r.bounds().center;
    Key key{CellOf(c.x, c.z), r.sharedMaterials[0].get(), r.castShadows, r.receiveShadows, r.cullWhenSmall,
            r.gameObject().layer()};
    Group& g = groups_[GroupFor(key, r.sharedMaterials[0])];
    if (g.base) {
        Log::Warning("StaticBatch: " + r.gameObject().name() + " stays drawn on its own: its cell has a mesh of its own");
        return false;
    }
    g.baseRenderer = &r;
    g.base = r.mesh;
    g.baseModel = r.transform().localToWorldMatrix();
    return true;
}

bool StaticBatch::Add(MeshRenderer& r) {
    std::string why;
    if (!Mergeable(r, false, &why)) {
        Log::Warning("StaticBatch: " + r.gameObject().name() + " stays drawn on its own: " + why);
        return false;
    }
    const Mesh& m = *r.mesh;
    const Mat4 model = r.transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring transform reverses the winding, so the last two corners are swapped below to
    // keep triangles facing the same way.
    const bool flip = glm::determinant(glm::mat3(model)) < 0;
    Mesh withNormals;
    const std::vector<Vec3>* normals = &m.normals;
    if (m.normals.size() != m.positions.size()) {
        withNormals.positions = m.positions;
        withNormals.indices = m.indices;
        withNormals.RecalculateNormals();
        normals = &withNormals.normals;
    }
    std::vector<Vec3> world(m.positions.size());
    for (size_t i = 0; i < world.size(); ++i) world[i] = Vec3(model * Vec4(m.positions[i], 1));
    // Where each source vertex went in each group it reached.
    std::unordered_map<size_t, std::vector<uint32_t>> remap;
    const int layer = r.gameObject().layer();
    for (int s = 0; s < m.subMeshCount(); ++s) {
        // Submeshes beyond the material list use the last material: with two materials, submesh 2
        // takes material 1.
        const MaterialPtr& mat = r.sharedMaterials[std::min<size_t>(size_t(s), r.sharedMaterials.size() - 1)];
        if (!mat) continue;
        SubMesh sm = m.GetSubMesh(s);
        // An incomplete triangle at the end is left out: 8 indices give triangles at 0 and 3 only.
        for (uint32_t t = sm.indexStart; t + 2 < sm.indexStart + sm.indexCount; t += 3) {
            uint32_t corner[3] = {m.indices[t], m.indices[t + (flip ? 2 : 1)], m.indices[t + (flip ? 1 : 2)]};
            Vec3 centre = (world[corner[0]] + world[corner[1]] + world[corner[2]]) / 3.0f;
            Key key{CellOf(centre.x, centre.z), mat.get(), r.castShadows, r.receiveShadows, r.cullWhenSmall, layer};
            const size_t group = GroupFor(key, mat);
            std::vector<uint32_t>& to = remap[group];
            // UINT32_MAX means not copied yet. A vertex shared by triangles in two cells is copied
            // once into each group and reused within it.
            if (to.empty()) to.assign(m.positions.size(), UINT32_MAX);
            Mesh& out = *groups_[group].pieces;
            for (uint32_t v : corner) {
                if (to[v] == UINT32_MAX) {
                    to[v] = uint32_t(out.positions.size());
                    out.positions.push_back(world[v]);
                    out.normals.push_back(glm::normalize(normalMatrix * (*normals)[v]));
                    out.colors.push_back(m.colors.empty() ? Color::White() : m.colors[v]);
                    out.uvs.push_back(m.uvs.empty() ? Vec2(0) : m.uvs[v]);
                }
                out.indices.push_back(to[v]);
            }
        }
    }
    merged_.push_back(&r);
    return true;
}

// Pieces are already in world space and need only the shift taken off, while the base first goes
// from its local space through baseModel.
MeshPtr StaticBatch::MergedLevel(const Group& g, const Mesh* baseLevel, const Vec3& shift) const {
    auto out = std::make_shared<Mesh>();
    const Mat4 back = glm::translate(Mat4(1), -shift);
    if (baseLevel) out->Append(*baseLevel, back * g.baseModel);
    if (!g.pieces->indices.empty()) out->Append(*g.pieces, back);
    return out;
}

std::vector<GameObject*> StaticBatch::Build(Engine& eng, const std::string& name, Transform* parent) {
    std::vector<GameObject*> built;
    for (Group& g : groups_) {
        // A cell's own mesh with nothing added stays as it is.
        if (g.pieces->indices.empty()) continue;
        g.pieces->RecalculateBounds();
        Vec3 lo = g.pieces->bounds().min(), hi = g.pieces->bounds().max();
        if (g.base) {
            Bounds b = g.base->bounds().Transformed(g.baseModel);
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
        // Shadow casters are picked by where their object stands: it stands at the middle of
        // what it draws. Everything else keeps world coordinates, vertex for vertex.
        const Vec3 shift = g.key.castShadows ? (lo + hi) * 0.5f : Vec3(0);
        MeshPtr mesh = MergedLevel(g, g.base.get(), shift);
        mesh->name = name + "Cell" + std::to_string(g.key.cell);
        Mesh* level = mesh.get();
        for (const Mesh* b = g.base.get(); b && b->lodMesh; b = b->lodMesh.get()) {
            level->lodMesh = MergedLevel(g, b->lodMesh.get(), shift);
            level->lodMesh->name = mesh->name + "Far";
            level->lodDistance = b->lodDistance;
            level = level->lodMesh.get();
        }
        GameObject* go = eng.CreateGameObject(mesh->name);
        // The vertices were moved by -shift, so standing at shift puts them back where they were
        // in the world.
        go->transform().SetPosition(shift);
        go->SetLayer(g.key.layer);
        auto* r = go->AddComponent<MeshRenderer>(std::move(mesh), g.material);
        r->castShadows = g.key.castShadows;
        r->receiveShadows = g.key.receiveShadows;
        r->cullWhenSmall = g.key.cullWhenSmall;
        if (parent) go->transform().SetParent(parent, true);
        if (g.baseRenderer) g.baseRenderer->SetEnabled(false);
        built.push_back(go);
    }
    for (MeshRenderer* r : merged_) r->SetEnabled(false);
    groups_.clear();
    merged_.clear();
    return built;
}

} // namespace engine
