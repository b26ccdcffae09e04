#pragma once
// The lives counter of the lock game, as lives/max.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Fernwick::Data::Levels::StopTheLock {

class MiniGameStopTheLockUI : public engine::Component {
public:
    engine::Text* lifeText = nullptr;

    void Refresh(int lifes, int maxLifes);
};

} // namespace Fernwick::Data::Levels::StopTheLock
