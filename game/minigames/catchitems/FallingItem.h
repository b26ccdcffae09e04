#pragma once
// Moves a catch-game item down the field at a steady speed, canvas units per second, until
// it lies on the floor.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class FallingItem : public engine::Component {
public:
    float speed = 200;
    // Stops on the top edge of the floor: the first object of this name beside one of its
    // ancestors. With none it falls on.
    std::string floorName = "CatchGround";
    engine::RectTransform* floor = nullptr;

    void Start() override;

    void Update() override;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
