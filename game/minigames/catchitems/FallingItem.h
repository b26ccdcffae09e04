#pragma once
// Moves a catch-game item down the field at a steady speed, canvas units per second.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class FallingItem : public engine::Component {
public:
    float speed = 200;

    void Update() override;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
