#pragma once
// Bakes the scene's navigation mesh once the scene's geometry sources are enabled: sources
// register when the scene's build ends, so the bake waits for the first Start.
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshSystem.h"

namespace Fernwick::Game {

class NavMeshBaker : public engine::Component {
public:
    // Before every other Start: agents and spawners find the mesh ready.
    static constexpr int kExecutionOrder = -2000;
    engine::NavMeshBakeSettings settings;
    void Start() override;
};

} // namespace Fernwick::Game
