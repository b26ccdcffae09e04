#include "game/quests/QuestBaloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/quests/QuestFeedback.h"

namespace Fernwick::Data::Levels {

void QuestBaloon::OnEnable() {
    playerRb = QuestFeedback::DeerBody("QuestBaloon");
    body_ = playerRb;
    if (!playerRb) return;
    // Kinematic while the joint is made, so the deer is not yanked toward the balloon.
    playerWasKinematic_ = playerRb->isKinematic;
    playerRb->isKinematic = true;
    playerInitialMass = playerRb->mass;
    playerRb->mass = LIGHT_MASS;
    tongueTr = QuestFeedback::FindBone(playerRb->transform(), TONGUE_PATH);
    if (!tongueTr) {
        engine::Log::Warning(std::string("QuestBaloon: the deer has no bone \"") + TONGUE_PATH +
                             "\"; the string is tied to its root");
        tongueTr = &playerRb->transform();
    }
    transform().SetPosition(tongueTr->position() + engine::Vec3(0, 1, 0));
    if (joint) joint->connectedBody = playerRb;
    StartRoutine(NonKinematicNextFrame());
}

engine::Routine QuestBaloon::NonKinematicNextFrame() {
    co_await engine::NextFrame();
    if (engine::Rigidbody* rb = body_.Get()) rb->isKinematic = false;
}

void QuestBaloon::FixedUpdate() {
    // The string carries the pull straight to the deer; the balloon's own body only follows.
    engine::Rigidbody* rb = body_.Get();
    if (rb && !rb->isKinematic) rb->AddForce(engine::Vec3(0, lift, 0));
}

void QuestBaloon::Update() {
    if (!line || !lineStart || !tongueTr) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, lineStart->position());
    line->SetPosition(1, tongueTr->position());
}

void QuestBaloon::OnDisable() {
    StopAllRoutines();
    engine::Rigidbody* rb = body_.Get();
    body_ = nullptr;
    if (!rb) return;
    rb->mass = playerInitialMass;
    // The deer the balloon found moved by its own controller goes back to that; a deer the
    // physics carried before stays carried.
    rb->SetVelocity(engine::Vec3(0));
    rb->isKinematic = playerWasKinematic_;
}

} // namespace Fernwick::Data::Levels
