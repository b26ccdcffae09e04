#pragma once
// The columns' colours: four different palette colours, exactly one of them the cube's.
// Drawn again at every wall bounce.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels::CubeUp {

class CubeController;
class TileController;

class TileHolder : public engine::Component {
public:
    static constexpr int MIN_COLORS = 5;  // four columns and the cube's colour among others

    std::vector<TileController*> tiles;  // in index order
    std::vector<engine::Color> colors;
    CubeController* cube = nullptr;
    int a = 0, b = 0, c = 0, d = 0;
    int cubeColorInd = 0;
    bool shapeChanged = false;

    void Setup();
    void SelectColor();
    void AssignColorToTiles();
    // SelectColor and AssignColorToTiles: what a wall bounce does.
    void Reroll();

private:
    // A palette index unlike every one given; with too small a palette, any index.
    int DrawUnlike(std::initializer_list<int> taken) const;
};

} // namespace Fernwick::Data::Levels::CubeUp
