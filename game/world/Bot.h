#pragma once
// Base of everything a spawner places (animals, food plants): it knows its spawner so it can
// hand itself back when it is finished.
#include "engine/core/Component.h"

namespace Fernwick::Game {

class Spawner;

class Bot : public engine::Component {
public:
    // Set by the spawner that placed this object; null for hand-placed objects.
    Spawner* spawner = nullptr;
};

} // namespace Fernwick::Game
