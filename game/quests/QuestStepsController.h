#pragma once
// A trail of footprint groups: the arrow is led to one group after the other, and after
// the last one nothing is pointed at.
#include <vector>

#include "engine/core/Component.h"

namespace Fernwick::Data::Levels {

class QuestSteps;

class QuestStepsController : public engine::Component {
public:
    std::vector<QuestSteps*> steps;  // in trail order

    // The deer stepped into a group: the group after it becomes the target.
    void Entered(QuestSteps* questSteps);

    void Start() override;
};

} // namespace Fernwick::Data::Levels
