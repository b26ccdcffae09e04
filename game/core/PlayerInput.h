#pragma once
// Copies the virtual stick and buttons into the IControlable on the same object each frame.
// While the game is paused the body gets zero axes, so it idles even with the stick held.
#include <string>

#include "engine/core/Component.h"

namespace Fernwick::Game {

class IControlable;

class PlayerInput : public engine::Component {
public:
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* FIRE = "Fire1";
    static constexpr const char* FLYING = "Flying";

    IControlable* controlableUnit = nullptr;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float horizontal = 0;
    float vertical = 0;

    void Awake() override;
    void Update() override;
};

} // namespace Fernwick::Game
