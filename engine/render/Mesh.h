#pragma once
// Triangle mesh data. Triangles are clockwise seen from their front face (the world frame is
// left-handed), i.e. cross(b - a, c - a) points out of the surface.
// Optional parts: sub-meshes (one material each), blend shapes (position deltas mixed in by
// weight 0–100) and a rigid bone index per vertex for skinned renderers.
// The GPU copy is made by the graphics device on first draw; headless runs never make one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltas;  // one per vertex, at weight 100
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);
    // A copy is a separate mesh (own id, own GPU copy).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // empty = computed by RecalculateNormals
    std::vector<Color> colors;   // empty = white
    std::vector<Vec2> uvs;       // empty = (0, 0)
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty = one covering every index
    std::vector<BlendShape> blendShapes;
    // Skinning: bone of each vertex (index into SkinnedMeshRenderer::bones) and the inverse
    // bind pose of each bone (mesh space → bone space at build time).
    std::vector<uint8_t> boneIndices;
    std::vector<Mat4> bindPoses;
    // A simpler stand-in that mesh renderers draw instead beyond lodDistance metres from the
    // camera (scaled by the quality level); null = always this mesh. Stand-ins may have their own.
    MeshPtr lodMesh;
    float lodDistance = 0;
    // The mesh to draw at this distance for the given quality scale.
    const Mesh& ForDistance(float distance, float lodScale) const {
        const Mesh* m = this;
        while (m->lodMesh && distance > m->lodDistance * lodScale) m = m->lodMesh.get();
        return *m;
    }

    int vertexCount() const { return int(positions.size()); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh GetSubMesh(int i) const;
    int blendShapeCount() const { return int(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& shapeName) const;
    // Adds a blend shape; deltas must have one entry per vertex (returns -1 and logs otherwise).
    int AddBlendShape(const std::string& shapeName, std::vector<Vec3> deltas);

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Bumped whenever any mesh's box comes out different from before.
    static uint64_t BoundsChanges() { return boundsChanges_; }
    // Call after editing the arrays: bumps the version so the GPU copy is refreshed.
    void MarkChanged();
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }
    // Finite values, indices in range and a whole number of triangles.
    bool IsValid(std::string* why = nullptr) const;

    // Appends another mesh transformed by m (colours/uvs filled in when one side lacks them).
    void Append(const Mesh& other, const Mat4& m = Mat4(1));

private:
    Bounds bounds_;
    static inline uint64_t boundsChanges_ = 0;
    uint64_t id_;
    uint64_t version_ = 1;
};

} // namespace engine
