#pragma once
// Static geometry merged into one mesh per cell of a square grid on the ground (x, z), so
// everything of one material in a cell is one draw and is culled as one. For what is built
// once and never moves: ground chunks, paths laid on them, fixed props. The merged renderers
// are switched off; their objects (colliders, nav sources) stay as they are.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;
class GameObject;
class MeshRenderer;
class Transform;

class StaticBatch {
public:
    // cellsPerSide² cells of cellSize metres, the first with its corner at (origin.x, origin.z).
    // Points outside the grid fall into its edge cells.
    StaticBatch(const Vec3& origin, float cellSize, int cellsPerSide);

    // A cell's own mesh (a ground chunk), stand-ins and their distances kept: what is added to
    // the cell is drawn with it at every distance. One per cell and material; it goes to the
    // cell under its bounds' centre. False (renderer left drawn, logged) when it cannot merge.
    bool AddBase(MeshRenderer& renderer);
    // Split by triangle: each goes to the cell under its centre. Meshes with stand-ins, blend
    // shapes or bones, and tinted renderers, stay drawn on their own (false).
    bool Add(MeshRenderer& renderer);

    // One object per cell and kind of draw (material, shadow flags, layer) under parent, each
    // with a MeshRenderer; the added renderers are switched off. Call once.
    std::vector<GameObject*> Build(Engine& eng, const std::string& name, Transform* parent = nullptr);

    int CellOf(float x, float z) const;
    size_t pendingGroups() const { return groups_.size(); }

private:
    struct Key {
        int cell = 0;
        const Material* material = nullptr;
        bool castShadows = true, receiveShadows = true, cullWhenSmall = true;
        int layer = 0;
        bool operator==(const Key&) const = default;
    };
    struct Group {
        Key key;
        MaterialPtr material;
        MeshRenderer* baseRenderer = nullptr;
        MeshPtr base;  // with its own stand-in chain
        Mat4 baseModel{1};
        std::unique_ptr<Mesh> pieces;  // world space
    };
    size_t GroupFor(const Key& key, const MaterialPtr& material);
    static bool Mergeable(const MeshRenderer& r, bool asBase, std::string* why);
    MeshPtr MergedLevel(const Group& g, const Mesh* baseLevel, const Vec3& shift) const;

    Vec3 origin_;
    float cellSize_;
    int cellsPerSide_;
    std::vector<Group> groups_;
    std::vector<MeshRenderer*> merged_;
};

} // namespace engine
