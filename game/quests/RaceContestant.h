#pragma once
// An animal running a race against the deer: held on its start mark for the countdown, then
// steered from gate to gate by the course, whichever gate the deer sees. Passing the last
// gate loses the race for the deer.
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

class RacePoint;
class RaceQuest;

class RaceContestant : public engine::Component {
public:
    static constexpr float START_DELAY = 3;     // scaled seconds, the countdown's "1"
    static constexpr float ARRIVE_DISTANCE = 2; // metres of path left that count as at the gate
    static constexpr float MIN_GATE_TIME = 1.5f;
    static constexpr float GATE_REACH = 5;      // metres across from the gate's centre

    engine::NavMeshAgent* agent = nullptr;
    Game::AnimalAIControl* animalControl = nullptr;
    int currentPointIndex = 0;
    std::vector<RacePoint*> points;
    RaceQuest* quest = nullptr;
    bool finished = false;
    bool started = false;
    bool lastFrameNavmeshEnabled = true;
    float timeDelay = 0;

    void Initialize(RaceQuest* race, engine::Transform& position);
    void Update() override;

private:
    engine::Routine StartAfterCountdown();
    void SteerTo(int index);
    bool AgentUsable() const;
    bool AtGate() const;
};

} // namespace Fernwick::Data::Levels
