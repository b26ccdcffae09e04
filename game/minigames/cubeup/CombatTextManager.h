#pragma once
// Floats short texts up from a point of the board ("+1", "Bang!", "+1" for a coin).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels::CubeUp {

class BoardView;
class ObjectPooling;

class CombatTextManager : public engine::Component {
public:
    ObjectPooling* pool = nullptr;
    BoardView* view = nullptr;
    float speed = 90;  // canvas units per second
    float fadeTime = 0.8f;
    engine::Vec2 direction{0, 1};

    // position in board metres.
    void CreateText(const engine::Vec3& position, const std::string& textValue, const engine::Color& colorVal,
                    bool crit);
};

} // namespace Fernwick::Data::Levels::CubeUp
