#include "game/minigames/MiniGameTemplates.h"

namespace Fernwick::Data::Levels {

const std::vector<std::string>& MiniGameTemplateList() {
    namespace N = MiniGameTemplateNames;
    static const std::vector<std::string> list = {N::TAP_ICON, N::TAP_ICON_DRIFT, N::CATCH,
                                                  N::CATCH_RUSH, N::MEMORY,        N::MEMORY_BIG,
                                                  N::PINBALL,    N::PINBALL_RUSH};
    return list;
}

void RegisterMiniGameTemplates(engine::Engine& eng) {
    RegisterTapIconTemplates(eng);
    RegisterCatchItemsTemplates(eng);
    RegisterMemoryTemplates(eng);
    RegisterPinballTemplates(eng);
}

} // namespace Fernwick::Data::Levels
