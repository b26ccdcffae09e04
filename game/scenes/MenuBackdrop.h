#pragma once
// The main menu's live picture: the deer at its home clearing, built by the world's own
// terrain, scenery and creature builders on a small patch of the world (the whole world would
// take seconds), lit by the world's sun, with the menu camera slowly going round the deer.
// Only worth building when something draws it: headless runs keep the flat menu.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}

namespace Fernwick::Menu::Customization {
class PlayerCustomization;
}

namespace Fernwick::Game {

class GroundSurface;
struct WorldOptions;

// Goes round `centre` on a circle, looking at it, never below the ground under it. Real time:
// it keeps turning under a paused menu.
class MenuOrbit : public engine::Component {
public:
    engine::Vec3 centre{0};
    float radius = 7.5f;
    float height = 2.6f;           // above the centre
    float lookHeight = 0.9f;       // point looked at, above the centre
    float degreesPerSecond = 5;
    float sideYaw = 0;             // degrees the view turns away from the centre (+: it shows right)
    float groundClearance = 1.0f;
    uint32_t blockMask = 0;        // trunks and walls it comes in front of rather than through
    std::shared_ptr<const GroundSurface> ground;

    float Angle() const { return angle_; }
    void SetAngle(float degrees);
    void LateUpdate() override;

private:
    void Place(float dt);
    float angle_ = 200;
    float reach_ = -1;  // how far out it is now: eases in front of a wall and back out
};

struct MenuBackdropParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* deer = nullptr;
    Menu::Customization::PlayerCustomization* dresser = nullptr;  // dressed as the player's deer
    MenuOrbit* orbit = nullptr;
};

// Builds the clearing of the world `options` describe and puts `camera` on its orbit.
MenuBackdropParts BuildMenuBackdrop(engine::Engine& eng, engine::GameObject& camera, const WorldOptions& options);

} // namespace Fernwick::Game
