/*
 * Points an arrow at the nearest active quest target. Enable gathers targets from the given
 * objects, chooses one and starts two routines: Point turns the arrow each frame, while Rechoose
 * picks again at intervals. Both work through currentTarget, an index into targets where -1 means
 * none, and hasTargets says whether guidance is running.
 */
#include "game/quests/QuestArrow.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/quests/IArrowTarget.h"

namespace Fernwick::Data::Levels {

void QuestArrow::Enable(std::vector<engine::GameObject*> objects) {
    Stop();
    targets.clear();
    currentTarget = -1;
    objects_.clear();
    for (auto* o : objects) objects_.emplace_back(o);
    for (auto* o : objects) {
        // Judged once, here: an object activated later is not searched until the next Enable.
        if (!o || !o->activeInHierarchy()) continue;
        for (IArrowTarget* t : o->GetComponentsInChildren<IArrowTarget>())
            if (auto* c = dynamic_cast<engine::Component*>(t)) targets.push_back({c, t});
    }
    // Nothing to guide to: the arrow keeps whatever visibility it had.
    if (targets.empty()) return;
    currentTarget = Choose();
    hasTargets = false;
    // Targets exist but none is active: Choose has already hidden the arrow, and no routine
    // starts.
    if (currentTarget < 0) return;
    hasTargets = true;
    pointing_ = StartRoutine(Point());
    rechoosing_ = StartRoutine(Rechoose());
}

void QuestArrow::Disable() {
    Stop();
    targets.clear();
    objects_.clear();
    currentTarget = -1;
    if (arrowTransform) arrowTransform->gameObject().SetActive(false);
}

// Unlike Disable, this keeps the target list and the arrow's visibility.
void QuestArrow::OnDisable() { Stop(); }

void QuestArrow::Stop() {
    StopAllRoutines();
    pointing_ = {};
    rechoosing_ = {};
    hasTargets = false;
}

std::vector<IArrowTarget*> QuestArrow::Targets() const {
    std::vector<IArrowTarget*> out;
    for (const Entry& e : targets)
        if (e.owner.Get()) out.push_back(e.target);
    return out;
}

engine::Transform* QuestArrow::TargetAt(int index) const {
    // The owner is checked before the raw target pointer is used, since the target dies with its
    // component.
    if (index < 0 || index >= int(targets.size()) || !targets[index].owner.Get()) return nullptr;
    return &targets[index].target->GetTransform();
}

engine::Transform* QuestArrow::CurrentTarget() const { return hasTargets ? TargetAt(currentTarget) : nullptr; }

int QuestArrow::Choose() {
    const engine::Vec3 from = arrowTransform ? arrowTransform->position() : transform().position();
    int best = -1;
    float bestDist = std::numeric_limits<float>::max();
    for (int i = 0; i < int(targets.size()); ++i) {
        const Entry& e = targets[i];
        if (!e.owner.Get() || !e.target->IsActive()) continue;
        const float d = engine::math::Distance(from, e.target->GetTransform().position());
        // Strictly less, so of two equally near targets the earlier in the list wins.
        if (d < bestDist) bestDist = d, best = i;
    }
    if (arrowTransform)
        arrowTransform->gameObject().SetActive(best >= 0 && bestDist > targets[best].target->DistDrawArrow());
    return best;
}

engine::Routine QuestArrow::Point() {
    for (;;) {
        // Looked up afresh each frame, so if the target is destroyed the arrow just stops turning
        // until the next choice.
        if (engine::Transform* t = TargetAt(currentTarget); t && arrowTransform) arrowTransform->LookAt(*t);
        co_await engine::NextFrame();
    }
}

engine::Routine QuestArrow::Rechoose() {
    while (hasTargets) {
        co_await engine::WaitForSeconds(RECHOOSE_SECONDS);
        currentTarget = Choose();
        if (currentTarget < 0) {
            // Ends this loop as well; from here only another Enable resumes guidance.
            hasTargets = false;
            StopRoutine(pointing_);
        }
    }
}

} // namespace Fernwick::Data::Levels
