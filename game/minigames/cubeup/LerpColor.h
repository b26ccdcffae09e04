#pragma once
// A decoration that flashes white for a tenth of a second on a match, then takes its own
// colour back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Fernwick::Data::Levels::CubeUp {

class LerpColor : public engine::Component {
public:
    static constexpr float BLINK_SECONDS = 0.1f;

    engine::Image* sprite = nullptr;
    bool blink = false;

    void Blink();

private:
    engine::Routine Flash();
    engine::RoutineHandle flash_;
    engine::Color own_ = engine::Color::White();
};

} // namespace Fernwick::Data::Levels::CubeUp
