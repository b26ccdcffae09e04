#pragma once
// The arrow that guides the deer to the running quest's targets. The quest controller hands
// it the quest's spawned content when a quest starts and disables it when the quest ends.
// So far it only keeps the content and hides the arrow object on Disable; choosing a target
// and pointing at it join with the arrow targets of the quest content.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Fernwick::Data::Levels {

class QuestArrow : public engine::Component {
public:
    engine::Transform* arrowTransform = nullptr;

    void Enable(std::vector<engine::GameObject*> objects);
    void Disable();

    // The content handed in by the last Enable (destroyed objects read as null).
    const std::vector<engine::WeakRef<engine::GameObject>>& Objects() const { return objects_; }

private:
    std::vector<engine::WeakRef<engine::GameObject>> objects_;
};

} // namespace Fernwick::Data::Levels
