#pragma once
// A quest animal that runs a loop of points for as long as its content lives: at each point
// it turns to the next, at most once every 1.5 s, back to the first after the last.
// Nothing in the game calls Initialize(); the template that builds the runner either calls
// it or sets initializeOnStart.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class NavMeshAgent;
class Transform;
}

namespace Fernwick::Game {
class AnimalAIControl;
}

namespace Fernwick::Data::Levels {

class QuestRunningBehaviour : public engine::Component {
public:
    static constexpr float ARRIVE_DISTANCE = 2;  // metres of path left that count as at the point
    static constexpr float MIN_POINT_TIME = 1.5f;

    engine::NavMeshAgent* agent = nullptr;
    Game::AnimalAIControl* animalControl = nullptr;
    int currentPointIndex = 0;
    std::vector<engine::Transform*> points;
    bool lastFrameNavmeshEnabled = true;
    float timeDelay = 0;
    bool initializeOnStart = false;

    void Initialize();
    void Start() override;
    void Update() override;

private:
    void SteerTo(int index);
    bool AgentUsable() const;
};

} // namespace Fernwick::Data::Levels
