/*
 * Start gets or creates the engine's NavMeshSystem and bakes with this component's settings.
 */
#include "game/scenes/NavMeshBaker.h"

#include "engine/core/Engine.h"

namespace Fernwick::Game {

void NavMeshBaker::Start() { gameObject().engine().GetOrAddSystem<engine::NavMeshSystem>().Bake(settings); }

} // namespace Fernwick::Game
