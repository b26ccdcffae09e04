#pragma once
// Hats a deer wears on its head's "HatSlot": small meshes sitting on the origin, one shared
// mesh per kind.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace Fernwick::Art {

enum class HatKind { FlowerCrown, LeafCap, MushroomCap, AcornHelmet, BirdsNest, PineConeCap, BerryWreath, StarCirclet };

class Hats {
public:
    static engine::MeshPtr Mesh(HatKind kind);
    static std::vector<HatKind> AllKinds();
    // "HatFlowerCrown", "HatLeafCap", "HatMushroomCap", "HatAcornHelmet", "HatBirdsNest",
    // "HatPineConeCap", "HatBerryWreath", "HatStarCirclet".
    static std::string Name(HatKind kind);
};

} // namespace Fernwick::Art
