#pragma once
// The tap-icon counters: lives as left/start, targets as tapped/needed, and the time left.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Fernwick::Data::Levels {

class MiniGameTapIcon;

class MiniGameTapIconUI : public engine::Component {
public:
    engine::Text* wrongTargetsText = nullptr;
    engine::Text* correctTargetsText = nullptr;
    engine::Text* timer = nullptr;
    MiniGameTapIcon* game = nullptr;

    void Init(MiniGameTapIcon* game, float time);
    void RefreshTimer(float time);
    void RefreshTargetsInfo();
};

} // namespace Fernwick::Data::Levels
