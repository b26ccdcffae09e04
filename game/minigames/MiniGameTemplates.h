#pragma once
// The mini-games' templates, named in the quests' list (each is a whole mini-game with its
// own canvas and controller):
//   T_mgTapIcon        still food icons among bees and thorns, 40 taps in 60 s
//   T_mgTapIconDrift   drifting icons, 30 taps in 60 s
//   T_mgCatch          10 fruits into the basket in 45 s
//   T_mgCatchRush      20 faster fruits in 60 s
//   T_mgMemory         6 pairs in 120 s
//   T_mgMemoryBig      8 pairs in 150 s
//   T_mgPinball        11 golds on a two-flipper table; T_mgPinballRush 12, with a second ball
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Fernwick::Data::Levels {

namespace MiniGameTemplateNames {
constexpr const char* TAP_ICON = "T_mgTapIcon";
constexpr const char* TAP_ICON_DRIFT = "T_mgTapIconDrift";
constexpr const char* CATCH = "T_mgCatch";
constexpr const char* CATCH_RUSH = "T_mgCatchRush";
constexpr const char* MEMORY = "T_mgMemory";
constexpr const char* MEMORY_BIG = "T_mgMemoryBig";
constexpr const char* PINBALL = "T_mgPinball";
constexpr const char* PINBALL_RUSH = "T_mgPinballRush";
// Parts the games instantiate while they run.
constexpr const char* ICON = "T_mgIcon";
constexpr const char* ICON_MOVABLE = "T_mgIconMovable";
constexpr const char* FRUIT_PREFIX = "T_mgFruit";
} // namespace MiniGameTemplateNames

// Every whole mini-game above, in that order.
const std::vector<std::string>& MiniGameTemplateList();

void RegisterMiniGameTemplates(engine::Engine& eng);
// Each game's own registration, called by the one above.
void RegisterTapIconTemplates(engine::Engine& eng);
void RegisterCatchItemsTemplates(engine::Engine& eng);
void RegisterMemoryTemplates(engine::Engine& eng);
void RegisterPinballTemplates(engine::Engine& eng);

} // namespace Fernwick::Data::Levels
