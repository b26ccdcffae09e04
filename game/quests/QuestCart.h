#pragma once
// A cart hitched to the deer for the length of a quest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Joint;
class Rigidbody;
}

namespace Fernwick::Data::Levels {

class QuestCart : public engine::Component {
public:
    engine::Joint* joint = nullptr;
    engine::Vec3 connectedAnchor{0, 0.7f, 0.32f};  // on the deer, local to its body

    void OnEnable() override;

private:
    engine::Routine KinematicBackNextFrame(bool kinematic);
    engine::WeakRef<engine::Rigidbody> body_;
};

} // namespace Fernwick::Data::Levels
