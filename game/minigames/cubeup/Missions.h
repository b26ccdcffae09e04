#pragma once
// The cube-up goal: needNumber points wins, reported the frame it is reached.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::CubeUp {

class GameManager;

class Missions : public engine::Component {
public:
    GameManager* gameManager = nullptr;
    bool finished = false;
    int needNumber = 50;

    void Setup() { finished = false; }
    void Update() override;
};

} // namespace Fernwick::Data::Levels::CubeUp
