#pragma once
// A bucket carried on the deer's back for the length of a quest, kept upright and facing the
// deer's heading however the back bends. Like the breaker, it must be the root of its
// template: it leaves the template for the deer's back and is destroyed from there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/art/DeerBones.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels {

class QuestBucket : public engine::Component {
public:
    static constexpr const char* BACK_PATH = Art::DeerBones::kSpine2;
    // The back bone runs through the middle of the torso, whose top is 0.32 m above it; the
    // bucket (0.3 m tall, centred) stands on that.
    static constexpr engine::Vec3 ON_BACK{0, 0.47f, 0};
    // Where that would be on a deer model without bones (local to the deer's root).
    static constexpr engine::Vec3 FALLBACK_BACK{0, 1.54f, 0.45f};

    engine::Transform* playerTr = nullptr;

    void OnEnable() override;
    void Update() override;
};

} // namespace Fernwick::Data::Levels
