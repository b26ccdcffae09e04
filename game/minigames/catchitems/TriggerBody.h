#pragma once
// Marks a UI object as something a TriggerCallback can catch: its screen rectangle is the
// shape. The catch game lives on a canvas, where the physics worlds do not reach.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class TriggerBody : public engine::Component {
public:
    // Enabled bodies on active objects, in the order they were enabled.
    static const std::vector<TriggerBody*>& All();

    engine::RectTransform& rect() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
