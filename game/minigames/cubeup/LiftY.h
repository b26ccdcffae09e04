#pragma once
// Moves a transform's world height linearly from one value to another over some seconds of
// scaled time, leaving x and z to whoever else moves it (the physics); ends exactly on `to`.
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

engine::Routine LiftY(engine::Transform& transform, float from, float to, float seconds);

} // namespace Fernwick::Data::Levels::CubeUp
