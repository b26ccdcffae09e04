#pragma once
// The stop-the-lock and cube-up templates, named in the quests' list:
//   T_mgLock        the lock, a turn every 2.7 s, 10 levels
//   T_mgLockQuick   the lock, a turn every 2.2 s
//   T_mgCubeUp      the colour tower, 25 matches
//   T_mgCubeUpTall  the colour tower, 40 matches
namespace engine {
class Engine;
}

namespace Fernwick::Data::Levels {

namespace MiniGameTemplateNames {
constexpr const char* LOCK = "T_mgLock";
constexpr const char* LOCK_QUICK = "T_mgLockQuick";
constexpr const char* CUBE_UP = "T_mgCubeUp";
constexpr const char* CUBE_UP_TALL = "T_mgCubeUpTall";
} // namespace MiniGameTemplateNames

void RegisterStopTheLockTemplates(engine::Engine& eng);
void RegisterCubeUpTemplates(engine::Engine& eng);

} // namespace Fernwick::Data::Levels
