#include "game/scenes/WorldBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/HeightField.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RigPoser.h"
#include "game/achievements/AchievementController.h"
#include "game/art/FordStones.h"
#include "game/world/Fords.h"
#include "game/art/Props.h"
#include "game/art/Scenery.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Controls.h"
#include "game/core/PauseState.h"
#include "game/core/FollowCamera.h"
#include "game/core/WorldPointer.h"
#include "game/core/GameState.h"
#include "game/core/GameStateFinish.h"
#include "game/core/GameTimeController.h"
#include "game/core/Layers.h"
#include "game/core/WaterVolume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/HUDController.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestScreens.h"
#include "game/scenes/CustomizationScreens.h"
#include "game/scenes/FamilySetup.h"
#include "game/scenes/GroundSurface.h"
#include "game/scenes/PathRibbon.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/HudCanvas.h"
#include "game/scenes/LoadingScreen.h"
#include "game/home/SceneLoader.h"
#include "game/scenes/WorldContentSetup.h"
#include "game/scenes/WorldMapBuilder.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/ui/HitFlash.h"
#include "game/ui/PopupController.h"
#include "game/utils/CameraCullDistances.h"
#include "game/world/ObjectPoolManager.h"
#include "game/ads/AdScreens.h"
#include "game/skills/PlayerUpgrades.h"
#include "game/skills/UpgradesPanel.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/ButtonKey.h"
#include "game/world/FoodController.h"
#include "game/world/ItemController.h"
#include "game/world/ItemTemplates.h"
#include "game/world/WorldTemplates.h"
#include "game/scenes/NavMeshBaker.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/scenes/RunSingletons.h"
#include "game/ui/SoundController.h"
#include "game/ui/GraphicSettingsController.h"
#include "game/ui/SoundSettings.h"
#include "game/world/WorldContent.h"
#include "game/world/WorldLayout.h"

namespace Fernwick::Game {

using engine::Vec3;

WorldOptions& CurrentWorldOptions() {
    static WorldOptions options;
    return options;
}

engine::GameObject* BuildWorldTerrain(engine::Engine& eng, const WorldLayout& layout, bool visuals) {
    const GroundSurface ground = GroundSurface::OfWorld(layout);
    const int n = ground.samples();
    const float spacing = ground.spacing();
    const Vec3 origin = ground.origin();
    const std::vector<float>& heights = ground.heights();

    engine::GameObject* terrain = eng.CreateGameObject("Terrain");
    terrain->SetLayer(Layers::Ground);
    terrain->transform().SetPosition(origin);
    terrain->AddComponent<engine::TerrainCollider>()->SetHeights(n, n, heights, spacing);
    auto* nav = terrain->AddComponent<engine::NavMeshSource>();
    nav->area = Layers::Ground;
    nav->SetHeightField(n, n, spacing, heights, origin);

    // Animals keep out of the lake: boxes laid over its disc cut it from the walkable mesh.
    engine::GameObject* lakeBlock = eng.CreateGameObject("LakeNavBlock");
    Vec3 lc = layout.LakeCenter();
    lakeBlock->transform().SetPosition({lc.x, 0, lc.z});
    float r = layout.LakeRadius() * 0.9f;
    for (float t : {0.0f, 0.55f, 0.85f}) {
        float half = r * std::sqrt(1 - t * t);
        auto* a = lakeBlock->AddComponent<engine::NavMeshSource>();
        a->SetBox({0, -2, 0}, {2 * half, 12, 2 * r * t + 2 * r * 0.3f}, true);
    }

    if (visuals) ground.SpawnMesh(eng, WorldLayout::kWaterLevel, &terrain->transform());

    // One sheet of water at the water level: wherever the land dips below it there is water.
    engine::GameObject* water = eng.CreateGameObject("Water");
    water->SetLayer(Layers::Water);
    auto* volume = water->AddComponent<WaterVolume>();
    volume->size = {WorldLayout::kSize, WorldLayout::kSize};
    volume->surfaceHeight = WorldLayout::kWaterLevel;
    // A thin solid sheet on the water layer: downward rays of spawners and animals see the
    // water before the bed below it (feet only stand on the ground layer).
    auto* sheetCollider = water->AddComponent<engine::BoxCollider>();
    sheetCollider->SetSize({WorldLayout::kSize, 0.2f, WorldLayout::kSize});
    sheetCollider->SetCenter({0, WorldLayout::kWaterLevel - 0.1f, 0});
    if (visuals) {
        auto* sheet = engine::ModelKit::Spawn(eng, "WaterSurface", engine::ModelKit::Water(WorldLayout::kSize, 32),
                                              Vec3(0, WorldLayout::kWaterLevel, 0), engine::ModelKit::WaterMaterial(),
                                              &water->transform());
        sheet->SetLayer(Layers::Water);
    }
    return terrain;
}

namespace {
const std::string kPathName = "Path";

// The crown of a tree as a sphere, so the camera can stay out of the leaves.
void AddCanopy(engine::Engine& eng, engine::GameObject& tree, Art::TreeKind kind) {
    engine::GameObject* crown = eng.CreateGameObject("Canopy", &tree.transform());
    crown->SetLayer(Layers::Canopy);
    auto* sphere = crown->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    switch (kind) {
    case Art::TreeKind::Pine: sphere->SetCenter({0, 3.6f, 0}), sphere->SetRadius(2.2f); break;
    case Art::TreeKind::Broadleaf: sphere->SetCenter({0, 4.0f, 0}), sphere->SetRadius(2.3f); break;
    default: sphere->SetCenter({0, 5.5f, 0}), sphere->SetRadius(1.9f); break;
    }
}

// Where a scattered thing stands on the drawn ground: bases sink a little, so on a slope
// the low side does not hang in the air.
Vec3 GroundedPlacement(const GroundSurface& ground, const WorldPlacement& p) {
    const std::string& k = p.kind;
    float half = k == "house" ? 2.7f : k == "rock" ? 0.55f * p.scale : k == "bush" ? 0.0f : k == "well" || k == "cart" ? 0.9f : 0.25f;
    float sink = k == "bush" ? 0.08f : k == "rock" ? 0.12f : k == "house" ? 0.05f : 0.1f;
    return {p.position.x, ground.LowestUnder(p.position.x, p.position.z, half) - sink, p.position.z};
}

// The quest arrow rides above the deer's back; its forward axis is what points.
engine::Transform* BuildQuestArrowModel(engine::Engine& eng, engine::Transform& deer, bool visuals) {
    engine::GameObject* arrow = eng.CreateGameObject("QuestArrowModel", &deer);
    arrow->transform().SetLocalPosition({0, 2.4f, 0});
    if (visuals) {
        const engine::Color gold{1, 0.8f, 0.15f, 1};
        engine::ModelKit::Spawn(eng, "Shaft", engine::ModelKit::Box({0.14f, 0.14f, 0.9f}, gold), Vec3(0), nullptr,
                                &arrow->transform())->transform().SetLocalPosition({0, 0, -0.15f});
        engine::GameObject* head = engine::ModelKit::Spawn(
            eng, "Head", engine::ModelKit::Box({0.42f, 0.14f, 0.42f}, gold), Vec3(0), nullptr, &arrow->transform());
        head->transform().SetLocalPosition({0, 0, 0.35f});
        head->transform().SetLocalRotation(engine::math::Euler(0, 45, 0));
    }
    arrow->SetActive(false);
    return &arrow->transform();
}
// A pause-screen button that resumes the game and presses a HUD button.
void ResumeAndPress(engine::Button* pauseButton, engine::Button* resume, engine::Button* hudButton) {
    if (!pauseButton || !resume || !hudButton) return;
    pauseButton->onClick.AddListener([resume, hudButton] {
        resume->onClick.Invoke();
        hudButton->onClick.Invoke();
    });
}

} // namespace

engine::GameObject* BuildWorldScenery(engine::Engine& eng, const WorldLayout& layout, const WorldOptions& options,
                                      const WorldPatch* patch) {
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(Layers::Canopy, layer);
    engine::GameObject* root = eng.CreateGameObject("Scenery");
    const GroundSurface ground =
        patch ? GroundSurface::Patch(layout, patch->centre.x, patch->centre.z, patch->cells) : GroundSurface::OfWorld(layout);
    auto onPatch = [&](const Vec3& p) { return ground.Covers(p.x, p.z, 2.0f); };
    if (options.visuals) {
        // Dirt along the paths, so the way to the village, the forest and the lake shows.
        int i = 0;
        for (engine::MeshPtr& mesh : PathRibbons(layout.Paths(), ground, WorldLayout::kWaterLevel))
            engine::ModelKit::Spawn(eng, kPathName + std::to_string(i++), std::move(mesh), Vec3(0), nullptr,
                                    &root->transform())
                ->GetComponent<engine::MeshRenderer>()
                ->castShadows = false;
        // Where a path wades through shallow water, stones carry it to the far bank.
        int f = 0;
        for (const Ford& ford : FindFords(layout)) {
            if (!ground.Covers(ford.from.x, ford.from.y, 2.0f)) continue;
            engine::ModelKit::Spawn(eng, "Ford" + std::to_string(f), Art::FordStones(ford.from, ford.to,
                                        [&ground](float x, float z) { return ground.HeightAt(x, z); },
                                        WorldLayout::kWaterLevel, options.seed * 31 + uint32_t(f)),
                                    Vec3(0), nullptr, &root->transform());
            ++f;
        }
    }
    // The deer's home stands at the start clearing; its entrance opens the home area.
    if (onPatch(layout.HomeEntrance())) {
        Vec3 home = layout.HomeEntrance();
        home.y = ground.LowestUnder(home.x, home.z, 2.7f) - 0.05f;
        engine::GameObject* house = options.visuals
                                        ? engine::ModelKit::Spawn(eng, "Home", Art::Props::Mesh(Art::PropKind::House),
                                                                  home, nullptr, &root->transform())
                                        : eng.CreateGameObject("Home", &root->transform());
        house->transform().SetPosition(home);
        house->transform().SetRotation(engine::math::Euler(0, kHomeYaw, 0));
        house->SetLayer(Layers::Obstacle);
        auto* box = house->AddComponent<engine::BoxCollider>();
        box->SetSize({6, 5, 6});
        box->SetCenter({0, 2.5f, 0});
        house->AddComponent<engine::NavMeshSource>()->SetBox({0, 2.5f, 0}, {6, 5, 6}, true);
    }
    for (const WorldPlacement& p : layout.Scatter(options.treeCount)) {
        if (!onPatch(p.position)) continue;
        engine::GameObject* go = nullptr;
        const std::string& k = p.kind;
        if (k == "pine" || k == "broadleaf" || k == "birch") {
            Art::TreeKind kind = k == "pine" ? Art::TreeKind::Pine
                                    : k == "broadleaf" ? Art::TreeKind::Broadleaf
                                                       : Art::TreeKind::Birch;
            go = options.visuals ? engine::ModelKit::Spawn(eng, k, Art::Scenery::Tree(kind, p.variant), p.position,
                                                           nullptr, &root->transform())
                                 : eng.CreateGameObject(k, &root->transform());
            go->SetLayer(Layers::Obstacle);
            auto* trunk = go->AddComponent<engine::CapsuleCollider>();
            trunk->SetRadius(0.35f);
            trunk->SetHeight(4);
            trunk->SetCenter({0, 2, 0});
            AddCanopy(eng, *go, kind);
        } else if (k == "rock") {
            go = options.visuals ? engine::ModelKit::Spawn(eng, k, Art::Scenery::Rock(p.variant), p.position, nullptr,
                                                           &root->transform())
                                 : eng.CreateGameObject(k, &root->transform());
            go->SetLayer(Layers::Obstacle);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetSize({1.4f, 1.0f, 1.4f});
            box->SetCenter({0, 0.5f, 0});
        } else if (k == "bush") {
            go = options.visuals ? engine::ModelKit::Spawn(eng, k, Art::Scenery::Plant(Art::PlantKind::Bush, p.variant),
                                                           p.position, nullptr, &root->transform())
                                 : eng.CreateGameObject(k, &root->transform());
        } else {
            Art::PropKind kind = k == "house" ? Art::PropKind::House
                                    : k == "well" ? Art::PropKind::Well
                                                  : Art::PropKind::Cart;
            go = options.visuals ? engine::ModelKit::Spawn(eng, k, Art::Props::Mesh(kind), p.position, nullptr,
                                                           &root->transform())
                                 : eng.CreateGameObject(k, &root->transform());
            go->SetLayer(Layers::Obstacle);
            Vec3 size = k == "house" ? Vec3(6, 5, 6) : Vec3(2, 2, 2);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetSize(size);
            box->SetCenter({0, size.y / 2, 0});
            go->AddComponent<engine::NavMeshSource>()->SetBox({0, size.y / 2, 0}, size, true);
        }
        go->transform().SetPosition(GroundedPlacement(ground, p));
        go->transform().SetRotation(engine::math::Euler(0, p.yaw, 0));
        go->transform().SetLocalScale(p.scale);
    }
    return root;
}

void MergePathsIntoGround(engine::Engine& eng, engine::StaticBatch batch, engine::GameObject& groundMesh,
                          engine::GameObject& scenery) {
    for (auto* chunk : groundMesh.GetComponentsInChildren<engine::MeshRenderer>()) batch.AddBase(*chunk);
    for (engine::Transform* child : scenery.transform().children())
        if (child->gameObject().name().starts_with(kPathName))
            if (auto* path = child->gameObject().GetComponent<engine::MeshRenderer>()) batch.Add(*path);
    batch.Build(eng, "Ground", &groundMesh.transform());
}

engine::GameObject* BuildSunAndCamera(engine::Engine& eng) {
    engine::GameObject* sun = eng.CreateGameObject("Sun");
    sun->transform().SetRotation(engine::math::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogDistances(60, 260);

    engine::GameObject* cam = eng.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->farClipPlane = 320;
    cam->AddComponent<Fernwick::Utils::PlatformDependentCameraDistances>();
    // Coins and health packs are too small to read beyond the near fog.
    auto* cull = cam->AddComponent<Fernwick::Utils::CameraCullDistances>();
    cull->distances.assign(Layers::Pickup + 1, 0.0f);
    cull->distances[Layers::Pickup] = 120;
    camera->fieldOfView = 55;
    camera->backgroundColor = {0.62f, 0.76f, 0.90f, 1};
    return cam;
}

void BuildWorldScene(engine::Scene&) {
    engine::Engine& eng = engine::Engine::Current();
    const WorldOptions& options = CurrentWorldOptions();
    WorldLayout layout(options.seed);
    CreateRunSingletons(eng);
    Controls::DefineBindings();
    eng.CreateGameObject("SoundController")->AddComponent<Fernwick::Sound::SoundController>();
    // Stored sound and quality hold from the first frame, not only once the settings screen opens.
    Fernwick::Menu::Settings::SoundSettings::ApplyStoredState();
    Fernwick::Menu::Settings::GraphicSettingsController::ApplyStoredQuality();

    engine::GameObject* hubObject = eng.CreateGameObject("GameState");
    auto* hub = hubObject->AddComponent<GameState>();
    hubObject->AddComponent<GameTimeController>();

    engine::GameObject* terrain = BuildWorldTerrain(eng, layout, options.visuals);
    engine::GameObject* scenery = BuildWorldScenery(eng, layout, options);
    if (engine::Transform* groundMesh = terrain->transform().Find(GroundSurface::kMeshName))
        MergePathsIntoGround(eng, GroundSurface::WorldChunkBatch(), groundMesh->gameObject(), *scenery);

    PlayerDeerParts deer = BuildPlayerDeer(eng, layout.PlayerStart(), 0);
    hub->player = deer.player;
    hub->playerAttackTrigger1 = deer.triggers[0];
    hub->playerAttackTrigger2 = deer.triggers[1];
    hub->playerAttackTrigger3 = deer.triggers[2];
    hub->playerAttackTrigger4 = deer.triggers[3];
    engine::GameObject* deerModel = nullptr;
    if (options.visuals) {
        auto shape = Art::CreatureBuilder::ShapeOf(Art::CreatureKind::Deer);
        deerModel = Art::CreatureBuilder::Build(eng, shape, "DeerModel", &deer.root->transform());
        // Quests hang rams and buckets on its bones and tie strings to its tongue.
        if (auto* poser = deerModel ? deerModel->GetComponent<engine::RigPoser>() : nullptr) poser->keepPosed = true;
    }

    engine::GameObject* cam = BuildSunAndCamera(eng);
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = &deer.root->transform();
    // Trees and houses too: the deer stays in sight instead of behind a trunk.
    follow->blockMask = Layers::GroundMask | Layers::ObstacleMask;
    follow->canopyMask = Layers::CanopyMask;
    follow->sightMask = Layers::GroundMask;
    follow->input = deer.input;
    follow->pointer = eng.CreateGameObject("WorldPointer")->AddComponent<WorldPointer>();

    // Pool and world life: animals, plants, food.
    // The animals' trigger spheres wait for the deer, its bites and the props. Against the
    // ground, each other and the pickups they meet nothing that listens: they would only cost
    // narrow-phase work each step, with the terrain's triangles, with every neighbour in a herd
    // and with every plant and coin about (animals times pickups, both growing with the quotas).
    for (int layer : {Layers::Ground, Layers::Animal, Layers::Pickup})
        engine::Physics::IgnoreLayerCollision(Layers::Animal, layer);
    engine::GameObject* poolObject = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
    auto* pool = poolObject->AddComponent<ObjectPoolManager>();
    const WorldContent content = WorldContentFor(options);
    AddWorldPool(*pool, content);
    // WorldContentFor has logged a negative scale.
    const int quotaScale = options.quotaScale >= 0 ? options.quotaScale : 1;
    AddItemPoolEntries(*pool, quotaScale);
    auto* popups = eng.CreateGameObject("PopupController")->AddComponent<PopupController>();
    WorldLifeParts life = BuildWorldLife(eng, content, hub, popups);
    if (life.food) {
        auto* stats = deer.root->GetComponent<Menu::Upgrades::PlayerUpgrades>();
        life.food->hunterChanceToGetMoreFood = [stats] { return stats ? stats->currentHunterChanceToGetMoreFood : 0.0f; };
    }
    auto* items = eng.CreateGameObject("ItemController")->AddComponent<ItemController>();
    items->bots = {"Coin", "Coin", "Coin", "HealthPack"};
    items->maxCount = 8 * quotaScale;
    items->spawnTime = 2.5f;
    items->spawnMinRadius = 8;
    items->spawnMaxRadius = 45;
    items->spawnDestroyRadius = 70;
    items->mask = Layers::GroundAndWaterMask;
    items->player = &deer.root->transform();
    items->popup = popups;
    // Breakable props about the village.
    {
        Vec3 vc = layout.VillageCenter();
        const char* props[] = {"DestructibleFence", "DestructibleBench", "DestructibleLog"};
        for (int i = 0; i < 9; ++i) {
            float a = float(i) / 9.0f * 2 * engine::math::kPi + 0.3f;
            Vec3 p = layout.OnGround(vc.x + std::cos(a) * 15, vc.z + std::sin(a) * 15);
            eng.Instantiate(props[i % 3], p, engine::math::Euler(0, float(i) * 40.0f, 0));
        }
    }

    // The interface: HUD, combo score, quest windows and the screens of the level.
    engine::Canvas* canvas = BuildMainCanvas(eng);
    hub->hud = BuildHud(canvas->gameObject(), deer.player);
    BuildComboCounter(canvas->transform());
    BuildHitFlash(canvas->transform(), *deer.player);
    hub->adBreak = Ad::BuildAdBreakScreen(canvas->transform());
    if (life.food) BuildFoodButtons(canvas->transform(), *life.food);
    // Leaving the world (to the menu, or a restart) and entering the home show the loading screen.
    LoadingScreenParts loadingScreen = BuildLoadingScreen(eng);
    auto* loader = hubObject->AddComponent<Data::Levels::SceneLoader>();
    loader->loading = loadingScreen.loading;
    loader->loadingProgress = loadingScreen.bar;
    {
        // On some seeds the water reaches the door: the zone then sits at the surface, where
        // a swimming deer is, and the deer comes back out there rather than on the bed.
        const Vec3 offset = HomeDoorOffset(kHomeYaw);
        Vec3 door = layout.OnGround(layout.HomeEntrance().x + offset.x, layout.HomeEntrance().z + offset.z);
        door.y = std::max(door.y, WorldLayout::kWaterLevel - 0.6f);
        BuildHomeEntrance(eng, door, kHomeYaw, loadingScreen);
    }
    auto screens =
        Data::Levels::BuildQuestScreens(canvas->gameObject(), *hub, *hubObject->GetComponent<GameTimeController>(), loader);
    if (screens.questArrow) screens.questArrow->arrowTransform = BuildQuestArrowModel(eng, deer.root->transform(), options.visuals);
    Menu::Upgrades::BuildUpgradesPanel(canvas->gameObject(), hubObject->GetComponent<GameTimeController>());
    auto* achievements = Menu::BuildAchievementsPanel(canvas->gameObject(), hubObject->GetComponent<GameTimeController>());
    if (achievements && achievements->openButton)
        Menu::ButtonKey::Attach(achievements->openButton->gameObject(), Controls::HUD_ACHIEVEMENTS);
    BuildWorldFamily(eng, canvas->gameObject(), *pool, hubObject->GetComponent<GameTimeController>(),
                     screens.winMenu ? screens.winMenu->winMenu : nullptr);
    engine::Transform* family = canvas->transform().Find("FamilyButton");
    engine::Button* resume = screens.pause ? screens.pause->continueButton : nullptr;
    ResumeAndPress(screens.pauseFamily, resume, family ? family->gameObject().GetComponent<engine::Button>() : nullptr);
    ResumeAndPress(screens.pauseAchievements, resume, achievements ? achievements->openButton : nullptr);
    int index = 0;
    // On the drawn ground: the layout's smooth heights would lift a giver off a slope or bury its feet.
    const GroundSurface ground = GroundSurface::OfWorld(layout);
    for (const Vec3& spot : layout.QuestGiverSpots())
        BuildQuestGiver(eng, {spot.x, ground.HeightAt(spot.x, spot.z), spot.z}, index++, options.visuals);
    BuildWorldMap(eng, canvas->gameObject(), *hubObject->GetComponent<GameTimeController>(), layout,
                  deer.root->transform(), options.visuals);
    // Built last of the HUD: its first-launch window must sit above every other widget.
    BuildCustomization(eng, *canvas, *deer.root, deerModel, hubObject->GetComponent<GameTimeController>(), options.visuals);
    // Last on the canvas: its window comes above every widget it talks about.
    BuildTutorialQuestStart(*canvas, *hubObject->GetComponent<GameTimeController>());
    ArrangeHud(*canvas);

    auto* baker = eng.CreateGameObject("NavMesh")->AddComponent<NavMeshBaker>();
    baker->settings.agentRadius = 0.6f;
    baker->settings.agentMaxClimb = 0.6f;
    baker->settings.cellSize = 0.5f;
    baker->settings.cellHeight = 0.25f;
}

void RegisterWorldScene(engine::Engine& eng) { eng.RegisterScene("game", BuildWorldScene); }

} // namespace Fernwick::Game
