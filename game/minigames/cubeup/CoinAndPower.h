#pragma once
// A pickup drifting down onto the board: a coin (one coin to the player's money) or a
// slow-down (the cube keeps speedSlowDown percent of its speed). The cube (tag "Player")
// takes it; a column (tag "Tiles") just swallows it.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::CubeUp {

class CoinPowerSpawner;
class CombatTextManager;
class CubeController;

class CoinAndPower : public engine::Component {
public:
    enum class Type { coins = 0, slowDown = 1 };
    static constexpr float DRIFT = 1.1f;  // metres per second, downwards

    CoinPowerSpawner* spawner = nullptr;
    CombatTextManager* textManager = nullptr;
    CubeController* cubeController = nullptr;
    Type type = Type::coins;
    int coinPoint = 1;

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Fernwick::Data::Levels::CubeUp
