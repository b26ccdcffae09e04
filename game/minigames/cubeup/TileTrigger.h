#pragma once
// The box above a column that tells the column when the cube (tag "Player") is over it.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::CubeUp {

class TileController;

class TileTrigger : public engine::Component {
public:
    TileController* tile = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace Fernwick::Data::Levels::CubeUp
