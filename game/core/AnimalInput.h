#pragma once
// The deer's input handler: shapes the joystick axes, applies the sprint-on-energy rule and
// drives the locomotion controller every frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/InputRow.h"

namespace engine {
class Transform;
}

namespace Fernwick::Game {

class Animal;
class Player;

class AnimalInput : public engine::Component {
public:
    Animal* character = nullptr;
    engine::Vec3 m_CamForward{0};
    engine::Vec3 m_Move{0};
    engine::Transform* m_Cam = nullptr;
    std::vector<InputRow> inputs;
    Player* player = nullptr;
    bool ActiveHorizontal = true;
    bool ActiveVertical = true;
    std::string Horizontal = "Horizontal";
    std::string Vertical = "Vertical";
    bool cameraBaseInput = true;
    bool alwaysForward = false;
    float h = 0;
    float v = 0;
    // How far the stick is pushed this frame, 0 to 1, taken before the shaping: the shaping
    // (dead zone, steering compression, softer steering while sprinting) turns the deer but
    // must not shorten the push, or a diagonal stick would move it slower than a straight one.
    float push = 0;

    bool CameraBaseInput() const { return cameraBaseInput; }
    void SetCameraBaseInput(bool value) { cameraBaseInput = value; }

    // The rows the handler looks up by name at creation (missing rows stay empty).
    InputRow* Attack1 = nullptr;
    InputRow* Attack2 = nullptr;
    InputRow* Action = nullptr;
    InputRow* Jump = nullptr;
    InputRow* Shift = nullptr;
    InputRow* Fly = nullptr;
    InputRow* Down = nullptr;
    InputRow* Dodge = nullptr;
    InputRow* Death = nullptr;
    InputRow* Stun = nullptr;
    InputRow* Damaged = nullptr;
    InputRow* Speed1 = nullptr;
    InputRow* Speed2 = nullptr;
    InputRow* Speed3 = nullptr;

    void EnableInput(const std::string& name, bool value);
    bool GetInput(const std::string& name) const;
    bool IsActive(const std::string& name) const;
    InputRow* FindInput(const std::string& name);

    // The shaping of one frame's raw axes (pure, for tests and reuse).
    static void ShapeAxes(float& h, float& v);

    // The table the deer uses: virtual buttons from the input layer.
    static std::vector<InputRow> DefaultRows();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetInput();
};

} // namespace Fernwick::Game
