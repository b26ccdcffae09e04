#pragma once
// The scripted player's family: it walks to the mate candidate while it has no mate and takes
// it with the make-family button; now and then, between quests, it opens the family screen,
// makes a baby when the level allows one, spends every skill point and feeds the family.
#include "engine/core/Math.h"

namespace Fernwick::Game {

class Autoplay;
class Player;

class AutoplayFamily {
public:
    // Game seconds between two visits to the family screen.
    static constexpr float VISIT_PERIOD = 60;
    // Stored food kept back for the deer itself; the rest may go to the family.
    static constexpr int FOOD_KEPT = 2;
    static constexpr int FEEDINGS_PER_VISIT = 2;

    // The candidate to walk to (none once there is a mate, or none near).
    static bool CandidateTarget(const Player& player, engine::Vec3& target);
    // One decision: the make-family button, else a step of a visit to the family screen.
    // True when it acted.
    bool Decide(Autoplay& autoplay);

private:
    bool Visit(Autoplay& autoplay);
    int step_ = 0;
    int fed_ = 0;
    int nextFed_ = 0;
    float nextVisit_ = 30;
};

} // namespace Fernwick::Game
