#pragma once
// The forest's plants: trees, bushes and flowers, and rocks. `variant` picks one of a few
// shapes and colourings; the same kind and variant is the same shared mesh.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace Fernwick::Art {

enum class TreeKind { Pine, Broadleaf, Birch, Dead };
enum class PlantKind { Bush, BerryBush, Mushroom, Flower, Fern, Clover, GrassTuft, Reeds };

class Scenery {
public:
    // Trees carry a far stand-in (lodMesh) with about a quarter of the triangles, and that one
    // a coarser one still for the edge of the fog.
    static engine::MeshPtr Tree(TreeKind kind, uint32_t variant = 0);
    static engine::MeshPtr Plant(PlantKind kind, uint32_t variant = 0);
    static engine::MeshPtr Rock(uint32_t variant = 0);

    // A new, unshared tree or plant from a raw seed, for props that merge one into themselves.
    static engine::MeshPtr NewTree(TreeKind kind, uint32_t seed);
    static engine::MeshPtr NewPlant(PlantKind kind, uint32_t seed, float detail = 1);

    static std::vector<TreeKind> AllTreeKinds();
    static std::vector<PlantKind> AllPlantKinds();
};

} // namespace Fernwick::Art
