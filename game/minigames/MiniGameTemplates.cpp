/*
 * Gathers the separate games' registrations behind one call and lists the names of the whole
 * games. A new game needs both its name in the list and its registration call.
 */
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/LockCubeTemplates.h"

namespace Fernwick::Data::Levels {

const std::vector<std::string>& MiniGameTemplateList() {
    namespace N = MiniGameTemplateNames;
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> list = {N::TAP_ICON, N::TAP_ICON_DRIFT, N::CATCH,
                                                  N::CATCH_RUSH, N::MEMORY,        N::MEMORY_BIG,
                                                  N::PINBALL,    N::PINBALL_RUSH, N::LOCK,      N::LOCK_QUICK,
                                                  N::CUBE_UP,    N::CUBE_UP_TALL};
    return list;
}

void RegisterMiniGameTemplates(engine::Engine& eng) {
    RegisterTapIconTemplates(eng);
    RegisterCatchItemsTemplates(eng);
    RegisterMemoryTemplates(eng);
    RegisterPinballTemplates(eng);
    RegisterStopTheLockTemplates(eng);
    RegisterCubeUpTemplates(eng);
}

} // namespace Fernwick::Data::Levels
