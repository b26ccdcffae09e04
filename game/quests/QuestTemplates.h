#pragma once
// The world content of the shipped quests, as engine templates named in the quests' list:
//   T_qMushrooms   6 mushrooms to collect ("mushroom")
//   T_qBerries     10 berry bushes to collect ("berry")
//   T_qApples      12 apples to collect ("apple"), the deer's gaits sped up meanwhile
//   T_qFeathers    8 feathers to collect ("feather")
//   T_qSeeds       a planting zone with a button that plants a seedling ("seed")
//   T_qHivesDestroyer  the breaker on the deer's head; T_qHives  4 hives to break ("hive")
//   T_qTrail       5 groups of footprints leading to a target point
//   T_qNight       darkness, 2 energy refills on the way to a target point
//   T_qBalloon     a balloon tied to the deer and a target point
//   T_qGuardian    the deer's start place and a companion that fights beside it
//   T_qDelivery    a cart hitched to the deer and a target point; FallenTree01 hidden
//   T_qRaceStag    a race of 5 gates against a young stag
//   T_qRaceHares   a race of 6 gates against 2 hares
//   T_qRaceFoxes   a race of 7 gates against 2 foxes
//   T_qSwim        a finish line across the water, the deer's swimming strokes quickened
//   T_qBucket      a bucket on the deer's back; T_qSprings  4 springs to fill it at ("water")
//   T_qRunaway     a fawn running a loop of points, caught by touching it
// Content stands on dry ground 25–70 m from the quest giver where the deer took the quest;
// race courses start on the nearest path and follow it while it stays dry.
#include <string>
#include <vector>

#include "game/quests/QuestPlacement.h"

namespace engine {
class Engine;
}

namespace Fernwick::Data::Levels {

namespace QuestTemplateNames {
constexpr const char* MUSHROOMS = "T_qMushrooms";
constexpr const char* BERRIES = "T_qBerries";
constexpr const char* APPLES = "T_qApples";
constexpr const char* FEATHERS = "T_qFeathers";
constexpr const char* SEEDS = "T_qSeeds";
constexpr const char* HIVES_DESTROYER = "T_qHivesDestroyer";
constexpr const char* HIVES = "T_qHives";
constexpr const char* TRAIL = "T_qTrail";
constexpr const char* NIGHT = "T_qNight";
constexpr const char* BALLOON = "T_qBalloon";
constexpr const char* GUARDIAN = "T_qGuardian";
constexpr const char* DELIVERY = "T_qDelivery";
constexpr const char* RACE_STAG = "T_qRaceStag";
constexpr const char* RACE_HARES = "T_qRaceHares";
constexpr const char* RACE_FOXES = "T_qRaceFoxes";
constexpr const char* SWIM = "T_qSwim";
constexpr const char* BUCKET = "T_qBucket";
constexpr const char* SPRINGS = "T_qSprings";
constexpr const char* RUNAWAY = "T_qRunaway";
// What a planting press places.
constexpr const char* SEEDLING = "T_qSeedling";
// A world object the delivery quest hides while it runs (when the scene has one).
constexpr const char* DELIVERY_HIDDEN = "FallenTree01";
} // namespace QuestTemplateNames

// Every quest template name above except the seedling, in that order.
const std::vector<std::string>& QuestTemplateList();

// Registers (or replaces) every template above. `where` is copied.
void RegisterQuestTemplates(engine::Engine& eng, const QuestPlacement& where);

} // namespace Fernwick::Data::Levels
