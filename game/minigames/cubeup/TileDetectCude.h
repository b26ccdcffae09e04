#pragma once
// A column's judge, shown when the column is tapped with the cube over it. The cube inside
// with the column's colour scores, takes the next column's colour (or any colour past the
// last column) and the lower columns catch up; another colour ends the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels::CubeUp {

class CubeController;
class GameManager;
class LerpColor;
class TileController;
class TileHolder;

class TileDetectCude : public engine::Component {
public:
    static constexpr float CATCH_UP_SECONDS = 0.3f;  // × speedRatio

    TileHolder* tileHolder = nullptr;
    GameManager* gameManager = nullptr;
    std::vector<LerpColor*> lerpColorObjectList;
    TileHolder* holder = nullptr;
    TileController* parentTile = nullptr;
    std::vector<TileController*> tileList;
    CubeController* cubePlayer = nullptr;

    std::string parentName;
    int parentNumber = 0;
    engine::Vec2 direction{1, 0};
    float speedRatio = 1;

    void Setup();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Fernwick::Data::Levels::CubeUp
