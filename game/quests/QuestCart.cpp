/*
 * Moves the object to the deer's pose and ties its joint to the deer's body, which is held
 * kinematic until the next frame.
 */
#include "game/quests/QuestCart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestCart::OnEnable() {
    engine::Rigidbody* rb = QuestFeedback::DeerBody("QuestCart");
    body_ = rb;
    if (!rb) return;
    const bool wasKinematic = rb->isKinematic;
    rb->isKinematic = true;
    transform().SetPositionAndRotation(rb->transform().position(), rb->transform().rotation());
    if (joint) {
        // Turned off first, so the anchor assigned next is the one used rather than a computed
        // one.
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = connectedAnchor;
        joint->connectedBody = rb;
    }
    // The earlier flag travels as an argument, so a body that was kinematic before stays so.
    StartRoutine(KinematicBackNextFrame(wasKinematic));
}

engine::Routine QuestCart::KinematicBackNextFrame(bool kinematic) {
    co_await engine::NextFrame();
    if (engine::Rigidbody* rb = body_.Get()) rb->isKinematic = kinematic;
}

} // namespace Fernwick::Data::Levels
