#pragma once
// The catch game's basket: follows a held pointer (or touch) across the field, or moves by
// the Horizontal axis (arrow keys, A/D, a gamepad stick). It stays inside the field.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class BasketMover : public engine::Component {
public:
    engine::RectTransform* field = nullptr;
    float speed = 900;  // canvas units per second, for the keys and the stick

    void Update() override;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
