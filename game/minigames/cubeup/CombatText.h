#pragma once
// A floating text over the board: drifts along `direction` at `speed` canvas units per
// second while its alpha falls to 0 over fadeTime, then hides. A crit first pops in.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels::CubeUp {

class CombatText : public engine::Component {
public:
    float speed = 90;
    engine::Vec2 direction{0, 1};
    float fadeTime = 0.8f;
    float critAnim = 0.25f;  // seconds of the pop
    bool crit = false;

    void Play();

private:
    engine::Routine Run();
    engine::RoutineHandle run_;
};

} // namespace Fernwick::Data::Levels::CubeUp
