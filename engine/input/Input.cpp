/*
 * Resolves the InputSystem through the current engine anew on each call.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem& Input::System() { return Engine::Current().GetOrAddSystem<InputSystem>(); }

} // namespace engine
