#pragma once
// Marker for scene objects that look for food; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace Fernwick::Game {

class EatableFinder : public engine::Component {};

} // namespace Fernwick::Game
