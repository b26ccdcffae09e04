#pragma once
// One column ("0" to "3", its index). A tap lifts it half a metre; with the cube over it the
// cube rides up too and the column's detector judges the colour. Knows the cube is over it
// through its trigger child.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Image;
}

namespace Fernwick::Data::Levels::CubeUp {

class CombatTextManager;
class CubeController;
class GameManager;

class TileController : public engine::Component {
public:
    static constexpr const char* TAG = "Tiles";
    static constexpr const char* DETECTOR = "cubeDetector";
    static constexpr const char* SQUARE = "square";
    static constexpr const char* TRIGGER = "trigger";
    static constexpr float TAP_RISE_SECONDS = 0.2f;  // × speedRatio

    CombatTextManager* textManager = nullptr;
    CubeController* cubeController = nullptr;
    GameManager* gameManager = nullptr;
    int colorInd = 0;
    engine::Color spriteColor = engine::Color::White();
    // Empty tap, wrong colour, right colour.
    std::vector<std::string> sfx = {"tileTap", "tileWrong", "tileRight"};
    engine::Image* square = nullptr;  // the column as drawn

    engine::GameObject* cubeDetector = nullptr;
    engine::Collider2D* triggerBox = nullptr;
    float speedRatio = 1;
    engine::WeakRef<engine::GameObject> playerObj;
    int tileIndex = 0;
    // Half-metre lifts so far, counting one still under way.
    int steps = 0;

    void Setup();
    void SetColor(int index, const engine::Color& color);
    // A press on the column.
    void Tap();
    void MoveUp(float timeTake);

    // From the trigger child.
    void CubeEntered(engine::GameObject& cube);
    void CubeLeft(engine::GameObject& cube);

    void Update() override;

private:
    float base_ = 0;  // the top's height before any lift
    engine::RoutineHandle rise_;
};

} // namespace Fernwick::Data::Levels::CubeUp
