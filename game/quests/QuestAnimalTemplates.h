#pragma once
// Quest content built around the world's animals and props:
//   T_qHares    4 quest hares in a meadow (they flee once bitten)
//   T_qElk      an old elk that ignores the deer until bitten, then fights back
//   T_qWolfDen  3 wolves waiting at their den until the deer comes near
//   T_qRampage  a ram on the deer's head and a yard of fences, logs and crates to knock
// The animals are the species of content/world/species.json under their quest variants,
// named as the species so kill quests count them.
#include <string>
#include <vector>

#include "game/quests/QuestPlacement.h"

namespace engine {
class Engine;
}

namespace Fernwick::Data::Levels {

namespace QuestAnimalTemplateNames {
constexpr const char* HARES = "T_qHares";
constexpr const char* ELK = "T_qElk";
constexpr const char* WOLF_DEN = "T_qWolfDen";
constexpr const char* RAM = "T_qRam";
constexpr const char* YARD = "T_qYard";
} // namespace QuestAnimalTemplateNames

const std::vector<std::string>& QuestAnimalTemplateList();
void RegisterQuestAnimalTemplates(engine::Engine& engine, const QuestPlacement& placement);

} // namespace Fernwick::Data::Levels
