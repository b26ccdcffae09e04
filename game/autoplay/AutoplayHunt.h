#pragma once
// How the scripted player judges the animals and props around it: who is really after the
// deer, which animals are worth a chase, which props are still worth a knock.
#include <string>

#include "engine/core/Math.h"

namespace Fernwick::Game {

class AnimalBot;

namespace AutoplayHunt {
// Alive and out for the deer: an aggressive animal with an enemy, a peaceful one once hurt.
// A coward never is.
bool IsAttacker(const AnimalBot& bot);
// Whether to go after it at all: a calm peaceful animal is left alone unless a kill quest
// wants its kind, and a coward only while it is near enough to catch.
bool WorthHunting(const AnimalBot& bot, float distance, bool wanted);
// The species the running kill quest asks for, empty when any will do or none runs.
std::string WantedPrey();
// Lower is better: what already fights us first, then the easy prey.
float HuntBias(const AnimalBot& bot);
// The nearest prop within `range` that has not been knocked yet.
bool PropTarget(const engine::Vec3& from, float range, engine::Vec3& target);
} // namespace AutoplayHunt

} // namespace Fernwick::Game
