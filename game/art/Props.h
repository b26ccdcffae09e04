#pragma once
// The world's made things: the home and its furniture, improvements, village props, pickups,
// quest markers and the arrow. One shared mesh per kind.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace Fernwick::Art {

enum class PropKind {
    House, Fence, Table, Bench, Bed, SaltLick, SparringLog, Trail, Pond, HerbGarden, Spring, HornTree, Meadow,
    Stream, Stump, Log, FallenTree, Cart, Well, Coin, HealthPack, QuestMarker, Arrow, Gate, Footprint,
};

class Props {
public:
    static engine::MeshPtr Mesh(PropKind kind);
    static std::vector<PropKind> AllKinds();
    static std::string Name(PropKind kind);
};

} // namespace Fernwick::Art
