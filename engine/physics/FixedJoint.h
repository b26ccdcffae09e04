#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Keeps both bodies in the relative pose they had when the joint was built.
class FixedJoint : public Joint {};

} // namespace engine
