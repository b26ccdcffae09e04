#pragma once
// The quest's breaker: rides on the deer's head so that the items to break meet it. Its
// collider's tag contains "Destroyer". It must be the root of its template, since it leaves
// the template for the deer's head and is destroyed from there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/art/DeerBones.h"

namespace Fernwick::Data::Levels {

class QuestDestroyer : public engine::Component {
public:
    static constexpr const char* HEAD_PATH = Art::DeerBones::kHead;
    // Where a head would be on a deer model without bones (local to the deer's root).
    static constexpr engine::Vec3 FALLBACK_HEAD{0, 1.2f, 0.7f};

    void OnEnable() override;
};

} // namespace Fernwick::Data::Levels
