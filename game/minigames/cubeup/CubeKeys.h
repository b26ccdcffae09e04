#pragma once
// Keys and game-controller buttons for cube-up: Fire1, Jump or Submit taps the column the
// cube is over (the one nearest its middle when it is over two).
#include <vector>

#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::CubeUp {

class CubeController;
class TileController;

class CubeKeys : public engine::Component {
public:
    std::vector<TileController*> tiles;
    CubeController* cube = nullptr;

    // The column under the cube, or none.
    TileController* Under() const;

    void Update() override;
};

} // namespace Fernwick::Data::Levels::CubeUp
