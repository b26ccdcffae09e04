#pragma once
// The catcher's trigger: each frame it finds the bodies overlapping its rectangle and tells
// the listener once per body that enters (when the body's tag contains the listener's tag)
// and once when it leaves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class ITriggerListener;

class TriggerCallback : public engine::Component {
public:
    ITriggerListener* listener = nullptr;

    void Init(ITriggerListener* l) { listener = l; }

    void LateUpdate() override;
    void OnDisable() override { inside_.clear(); }

private:
    std::vector<engine::WeakRef<engine::GameObject>> inside_;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
