#pragma once
// The scripted player's family: it walks to the mate candidate while it has no mate, takes it
// with the make-family button, and makes a baby whenever the player's level allows one.
#include "engine/core/Math.h"

namespace Fernwick::Game {

class Autoplay;
class Player;

namespace AutoplayFamily {

// The candidate to walk to (none once there is a mate, or none near).
bool CandidateTarget(const Player& player, engine::Vec3& target);
// One decision: the make-family button, else a baby the rules allow. True when it acted.
bool Decide(Autoplay& autoplay);

} // namespace AutoplayFamily
} // namespace Fernwick::Game
