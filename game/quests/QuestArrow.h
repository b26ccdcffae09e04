#pragma once
// The arrow that guides the deer to the running quest's targets. The quest controller hands
// it the quest's spawned content when a quest starts and disables it when the quest ends.
// It points at the nearest active target, re-chosen every RECHOOSE_SECONDS; when a re-choice
// finds nothing active it hides and stays idle until the next Enable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Fernwick::Data::Levels {

class IArrowTarget;

class QuestArrow : public engine::Component {
public:
    static constexpr float RECHOOSE_SECONDS = 1.2f;  // scaled time

    // Where distances are measured from; expected to travel with the deer.
    engine::Transform* arrowTransform = nullptr;

    void Enable(std::vector<engine::GameObject*> objects);
    void Disable();
    void OnDisable() override;

    // The target being pointed at, or null (also when it has been destroyed since).
    engine::Transform* CurrentTarget() const;
    bool HasTargets() const { return hasTargets; }
    // The content handed in by the last Enable (destroyed objects read as null).
    const std::vector<engine::WeakRef<engine::GameObject>>& Objects() const { return objects_; }
    // The targets found by the last Enable that still exist, in list order.
    std::vector<IArrowTarget*> Targets() const;

private:
    struct Entry {
        engine::WeakRef<engine::Component> owner;  // the component that is the target
        IArrowTarget* target = nullptr;
    };

    // Index into targets of the nearest active one, or -1; shows or hides the arrow.
    int Choose();
    engine::Transform* TargetAt(int index) const;
    void Stop();
    engine::Routine Point();
    engine::Routine Rechoose();

    std::vector<engine::WeakRef<engine::GameObject>> objects_;
    std::vector<Entry> targets;
    int currentTarget = -1;
    bool hasTargets = false;
    engine::RoutineHandle pointing_;
    engine::RoutineHandle rechoosing_;
};

} // namespace Fernwick::Data::Levels
