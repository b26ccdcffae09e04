#pragma once
// One group of footprints of a trail: coloured when the deer steps in, and an arrow target
// that the trail switches on when this group is next.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class Renderer;
}

namespace Fernwick::Data::Levels {

class IArrowTarget;
class QuestStepsController;

class QuestSteps : public engine::Component {
public:
    std::vector<engine::Renderer*> steps;  // the footprints
    engine::Color startColor = engine::Color::White();
    engine::Color enteredColor{0.4f, 0.9f, 0.4f, 1};
    IArrowTarget* arrowTarget = nullptr;
    QuestStepsController* controller = nullptr;

    // Remembers the trail, finds the group's arrow target, colours the footprints startColor.
    void Init(QuestStepsController* trail);
    void EnableTarget(bool enable);
    bool TargetEnabled() const;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Colour(const engine::Color& color);
};

} // namespace Fernwick::Data::Levels
