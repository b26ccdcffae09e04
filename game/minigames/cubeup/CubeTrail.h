#pragma once
// A fading trail of small squares behind the cube, in its colour: each square sits where the
// cube was a few frames before, smaller and fainter the older it is.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

class BoardView;

class CubeTrail : public engine::Component {
public:
    static constexpr int FRAMES_APART = 3;

    BoardView* view = nullptr;
    engine::Image* colourOf = nullptr;  // the cube as drawn: the trail takes its colour
    std::vector<engine::Image*> squares;

    void Follow(engine::Transform* target);

    void LateUpdate() override;

private:
    engine::Transform* target_ = nullptr;
    std::deque<engine::Vec3> past_;  // board metres, newest first
};

} // namespace Fernwick::Data::Levels::CubeUp
