#pragma once
// The cube: a Box2D body (tag "Player") that slides at `speed` m/s along the column tops.
// Short side rays find the walls (bounce, new colours) and raised columns (crash). Every
// few counted bounces it speeds up, up to maxSpeed. Once the game is over it stops and
// breaks apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Rigidbody2D;
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

class CameraShake;
class GameManager;
class TileHolder;

class CubeController : public engine::Component {
public:
    static constexpr const char* TAG = "Player";
    static constexpr float RAY_LENGTH = 0.08f;  // metres
    static constexpr float RISE = 0.5f;         // metres per lift

    TileHolder* tileHolder = nullptr;
    CameraShake* shake = nullptr;
    GameManager* gameManager = nullptr;
    engine::Image* spriteImg = nullptr;  // the cube as drawn
    uint32_t wallLayers = 0;
    engine::GameObject* deathEffect = nullptr;
    std::vector<engine::Transform*> rayPos;  // the first casts left, the others right
    float speed = 2;
    float maxSpeed = 8;
    int speedIncreaseMilestone = 5;
    int speedMileStoneCount = 5;
    float speedMultiplier = 1.5f;
    int colorInd = 0;
    std::vector<bool> collided;
    engine::Vec2 direction{1, 0};
    int hitByWall = 0;
    bool hitLeft = false;

    void Setup();
    void MoveUp(float timeTake);
    void AssignColor(const engine::Color& color, int colorIndx);

    void FixedUpdate() override;
    void Update() override;

private:
    engine::Routine Rise(float timeTake);
    void Break();

    engine::Rigidbody2D* body_ = nullptr;
    float riseTarget_ = 0;
    bool rising_ = false;
    bool broken_ = false;
    engine::RoutineHandle rise_;
};

} // namespace Fernwick::Data::Levels::CubeUp
