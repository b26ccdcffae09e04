/*
 * Builds a playable scene in one pass: the run singletons and key bindings, then the hub, the
 * terrain and the things standing on it. The sampled terrain is what the steps share, since the
 * pond, the deer and the dummy read their heights from it and so must come after it. Once the deer
 * exists, the hub and the camera are given pointers to its parts.
 */
#include "game/scenes/DeerSandbox.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Controls.h"
#include "game/core/FollowCamera.h"
#include "game/core/WorldPointer.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/core/Layers.h"
#include "game/core/WaterVolume.h"
#include "game/scenes/BiteDummy.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/scenes/RunSingletons.h"
#include "game/scenes/TerrainBuilder.h"

namespace Fernwick::Game {

void BuildDeerSandbox(engine::Scene&) {
    engine::Engine& eng = engine::Engine::Current();
    CreateRunSingletons(eng);
    Controls::DefineBindings();
    engine::GameObject* hubObject = eng.CreateGameObject("GameState");
    auto* hub = hubObject->AddComponent<GameState>();
    hubObject->AddComponent<GameTimeController>();

    TerrainSpec spec;
    spec.height = [](float x, float z) {
        float hills = 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
        // A pond hollow at (20, 20).
        float d = std::hypot(x - 20.0f, z - 20.0f);
        // The hollow is a cone, 2.5 deep at its centre and rising to 0 at 12 units out, so it
        // meets the hills without a step; at 6 units it takes off 1.25.
        float pond = d < 12.0f ? -2.5f * (1.0f - d / 12.0f) : 0.0f;
        return hills + pond;
    };
    TerrainData terrain = SampleTerrain(spec);
    BuildTerrain(eng, terrain);

    engine::GameObject* water = eng.CreateGameObject("Pond");
    water->SetLayer(Layers::Water);
    water->transform().SetPosition({20, 0, 20});
    auto* volume = water->AddComponent<WaterVolume>();
    volume->size = {24, 24};
    // The level is taken from the rim: (8, 20) lies exactly 12 from the centre, where the hollow
    // adds nothing. The 0.1 keeps the water just below the bank there.
    volume->surfaceHeight = terrain.HeightAt(8, 20) - 0.1f;

    PlayerDeerParts deer = BuildPlayerDeer(eng, {0, terrain.HeightAt(0, 0), 0});
    hub->player = deer.player;
    hub->playerAttackTrigger1 = deer.triggers[0];
    hub->playerAttackTrigger2 = deer.triggers[1];
    hub->playerAttackTrigger3 = deer.triggers[2];
    hub->playerAttackTrigger4 = deer.triggers[3];

    engine::GameObject* dummy = eng.CreateGameObject("BiteDummy");
    dummy->SetLayer(Layers::Animal);
    dummy->transform().SetPosition({0, terrain.HeightAt(0, 6), 6});
    auto* box = dummy->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 1.6f, 1});
    // Half the box's height of 1.6, so its underside rests at the object's origin, which is on the
    // ground.
    box->SetCenter({0, 0.8f, 0});
    auto* body = dummy->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    dummy->AddComponent<BiteDummy>();

    engine::GameObject* cam = eng.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = &deer.root->transform();
    follow->blockMask = Layers::GroundMask | Layers::ObstacleMask;
    follow->input = deer.input;
    follow->pointer = eng.CreateGameObject("WorldPointer")->AddComponent<WorldPointer>();
}

void RegisterDeerSandbox(engine::Engine& eng) { eng.RegisterScene("sandbox", BuildDeerSandbox); }

} // namespace Fernwick::Game
