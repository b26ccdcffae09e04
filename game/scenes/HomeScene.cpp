/*
 * Lays out a walled room around HOME_ORIGIN, with trigger zones for the improvement spots and the
 * exit, a screen panel for buying, and the zone in the world that leads here. BuildHomeScene
 * creates the room first, then the panel's controller, the spots from the loaded game data, and
 * last the arrival point and the exit that refers to it. With visuals off, Model leaves its
 * objects empty, so the references between components are wired the same way without drawing.
 */
#include "game/scenes/HomeScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/art/Props.h"
#include "game/art/Scenery.h"
#include "game/core/Layers.h"
#include "game/data/GameData.h"
#include "game/home/ImprovementController.h"
#include "game/home/ImprovementObject.h"
#include "game/home/OnLevelLoadTeleport.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

using engine::Vec3;
using Menu::Centered;
using Menu::UiKit;

namespace {

// The floor spans 24 by 24, and the layout below depends on it: the exit zone at z -10.5 with
// radius 1.2 ends at -11.7, just short of the wall's inner face at -11.8.
constexpr float kRoomHalf = 12;
// Spots stand 4 apart along x, so zones 2.6 wide leave a gap of 1.4 and never overlap.
constexpr float kZoneLayerRadius = 1.3f;

// The sphere's centre is lifted 0.8, so on the ground the zone is narrower than its radius: with
// 1.3 it reaches about 1.02 from the middle.
engine::GameObject* Zone(engine::Engine& eng, const std::string& name, const Vec3& at, float radius,
                         engine::Transform* parent = nullptr) {
    engine::GameObject* go = eng.CreateGameObject(name, parent);
    go->SetLayer(Layers::IgnoreRaycast);
    go->transform().SetPosition(at);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(radius);
    sphere->SetCenter({0, 0.8f, 0});
    return go;
}

// The position is a world position even under a parent: a spot and the models below it are given
// the same value. The caller builds the mesh either way; it goes unused when visuals is off.
engine::GameObject* Model(engine::Engine& eng, const std::string& name, engine::MeshPtr mesh, const Vec3& at,
                          engine::Transform& parent, bool visuals) {
    engine::GameObject* go = visuals ? engine::ModelKit::Spawn(eng, name, std::move(mesh), at, nullptr, &parent)
                                     : eng.CreateGameObject(name, &parent);
    go->transform().SetPosition(at);
    return go;
}

// Names must match the home data exactly. One that is not in the table gets a berry bush, so an
// improvement added to the data still has a model.
engine::MeshPtr ImprovementMesh(const std::string& name) {
    using Art::PropKind;
    struct Kind {
        const char* name;
        PropKind kind;
    };
    static const Kind kinds[] = {{"impSaltLick", PropKind::SaltLick},   {"impSparringLog", PropKind::SparringLog},
                                 {"impTrail", PropKind::Trail},         {"impPond", PropKind::Pond},
                                 {"impHerbGarden", PropKind::HerbGarden}, {"impSpring", PropKind::Spring},
                                 {"impHornTree", PropKind::HornTree},   {"impMeadow", PropKind::Meadow},
                                 {"impStream", PropKind::Stream}};
    for (const Kind& k : kinds)
        if (name == k.name) return Art::Props::Mesh(k.kind);
    return Art::Scenery::Plant(Art::PlantKind::BerryBush);
}

void BuildRoom(engine::Engine& eng, engine::Transform& root, bool visuals) {
    // The box is 0.2 thick and centred at -0.1, which puts its top at y 0, the height the spots
    // and the arrival point use.
    engine::GameObject* floor = Model(eng, "HomeFloor", engine::ModelKit::Box({2 * kRoomHalf, 0.2f, 2 * kRoomHalf},
                                                                            {0.45f, 0.36f, 0.25f, 1}),
                                      HOME_ORIGIN + Vec3(0, -0.1f, 0), root, visuals);
    floor->SetLayer(Layers::Ground);
    // Colliders are added whether or not anything is drawn, so the room is just as solid without
    // visuals.
    floor->AddComponent<engine::BoxCollider>()->SetSize({2 * kRoomHalf, 0.2f, 2 * kRoomHalf});
    // Low walls: they keep the deer in and let the camera see over them.
    const struct {
        Vec3 at, size;
    } walls[] = {{{0, 0.6f, kRoomHalf}, {2 * kRoomHalf, 1.2f, 0.4f}},
                 {{0, 0.6f, -kRoomHalf}, {2 * kRoomHalf, 1.2f, 0.4f}},
                 {{kRoomHalf, 0.6f, 0}, {0.4f, 1.2f, 2 * kRoomHalf}},
                 {{-kRoomHalf, 0.6f, 0}, {0.4f, 1.2f, 2 * kRoomHalf}}};
    for (const auto& w : walls) {
        engine::GameObject* wall =
            Model(eng, "HomeWall", engine::ModelKit::Box(w.size, {0.55f, 0.42f, 0.3f, 1}), HOME_ORIGIN + w.at, root, visuals);
        wall->SetLayer(Layers::Obstacle);
        wall->AddComponent<engine::BoxCollider>()->SetSize(w.size);
    }
}

Data::Home::ImprovementController* BuildPanels(engine::Engine& eng, engine::GameObject& spots) {
    auto* controller = spots.AddComponent<Data::Home::ImprovementController>();
    engine::Canvas* canvas = UiKit::Canvas(eng, "HomeCanvas", 10);
    engine::Transform& root = canvas->transform();

    // The name, stats and price are children of the button, so they move and hide with it; their
    // rows at 40, 0 and -40 fit its height of 150.
    controller->buyButton = UiKit::Button(root, "HomeBuyButton", "", Centered({0, -220}, {460, 150}),
                                          {0.25f, 0.4f, 0.2f, 0.95f});
    engine::Transform& buy = controller->buyButton->transform();
    controller->improvementNameText = UiKit::Label(buy, "HomeBuyName", "", Centered({0, 40}, {440, 44}), 30);
    controller->improvementStatsText = UiKit::Label(buy, "HomeBuyStats", "", Centered({0, 0}, {440, 36}), 26);
    controller->improvementPriceText =
        UiKit::Label(buy, "HomeBuyPrice", "", Centered({0, -40}, {440, 36}), 28, {1.0f, 0.85f, 0.3f, 1});

    engine::Text* line = UiKit::Label(root, "HomeMessage", "", Centered({0, 150}, {900, 50}), 30);
    // The fade sits on the very text it fades, so both references lead back to this one object.
    controller->message = line->gameObject().AddComponent<GUITextFadeOut>();
    controller->message->textUI = line;
    controller->message->objectToFade = &line->gameObject();

    engine::GameObject* tutor = UiKit::Panel(root, "HomeTutorMessage", Centered({0, 40}, {640, 260}),
                                             {0.1f, 0.12f, 0.1f, 0.95f});
    controller->homeTutorMessage = tutor;
    controller->homeTutorText = UiKit::Label(tutor->transform(), "HomeTutorText", "", Centered({0, 40}, {600, 140}), 28);
    controller->closeTutorButton =
        UiKit::LocalizedButton(tutor->transform(), "HomeTutorClose", "close", Centered({0, -85}, {220, 60}));
    tutor->SetActive(false);
    return controller;
}

} // namespace

void BuildHomeScene(engine::Scene&) {
    engine::Engine& eng = engine::Engine::Current();
    const bool visuals = CurrentWorldOptions().visuals;
    engine::GameObject* root = eng.CreateGameObject("Home");
    BuildRoom(eng, root->transform(), visuals);

    engine::GameObject* spots = eng.CreateGameObject("ImprovementSpots", &root->transform());
    BuildPanels(eng, *spots);
    // Two rows of five spots in the order of the improvement list; the deer arrives south of them.
    const auto* data = Data::GameData::Instance();
    // Without game data or home data the count is 0: the room, panel and exit are still built,
    // just with no spots.
    const size_t count = data && data->homeData ? data->homeData->improvements.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = data->homeData->improvements[i].name;
        // In x and z from the origin, index 0 lands at (-8, 2), 4 at (8, 2), 5 at (-8, 8) and 9 at
        // (8, 8). The grid holds ten; index 10 would wrap onto the place of index 0.
        const Vec3 at = HOME_ORIGIN + Vec3(-8.0f + 4.0f * float(i % 5), 0, 2.0f + 6.0f * float((i / 5) % 2));
        engine::GameObject* spot = Zone(eng, "Spot_" + name, at, kZoneLayerRadius, &spots->transform());
        auto* object = spot->AddComponent<Data::Home::ImprovementObject>();
        object->improvementName = name;
        object->fenceGameObj = Model(eng, "Fence", Art::Props::Mesh(Art::PropKind::Fence), at, spot->transform(), visuals);
        object->improvementGameObj = Model(eng, "Improvement", ImprovementMesh(name), at, spot->transform(), visuals);
    }

    engine::GameObject* arrival = eng.CreateGameObject("HomeArrival", &root->transform());
    // The exit zone reaches in to z -9.3 at most, so the arrival point lies 2.3 outside it.
    arrival->transform().SetPosition(HOME_ORIGIN + Vec3(0, 0, -7));
    auto* teleport = arrival->AddComponent<Data::Home::OnLevelLoadTeleport>();
    teleport->sceneName = HOME_SCENE;
    engine::GameObject* exit = Zone(eng, "HomeExit", HOME_ORIGIN + Vec3(0, 0, -10.5f), 1.2f, &root->transform());
    exit->AddComponent<Data::Home::OnLevelTeleportBack>()->teleport = teleport;
    // Nothing refers to the gate, so without visuals it is left out altogether, unlike the fences
    // and improvements their spots point to.
    if (visuals)
        Model(eng, "HomeExitGate", Art::Props::Mesh(Art::PropKind::Gate), HOME_ORIGIN + Vec3(0, 0, -11.5f),
              root->transform(), true);
}

void RegisterHomeScene(engine::Engine& eng) { eng.RegisterScene(HOME_SCENE, BuildHomeScene); }

// Yaw 0 gives (0, 0, 4.5) and yaw 90 gives (4.5, 0, 0). The menu backdrop uses only the direction.
Vec3 HomeDoorOffset(float yawDegrees) {
    const float yaw = yawDegrees * engine::math::kDeg2Rad;
    return Vec3(std::sin(yaw), 0, std::cos(yaw)) * 4.5f;
}

// Turning the zone about y leaves the trigger in place, since its centre is straight above the
// door. The component keeps pointers to the loading screen's objects, so that screen has to be
// built first.
void BuildHomeEntrance(engine::Engine& eng, const Vec3& door, float yawDegrees, const LoadingScreenParts& loadingScreen) {
    engine::GameObject* zone = Zone(eng, "HomeEntrance", door, 1.2f);
    zone->transform().SetRotation(engine::math::Euler(0, yawDegrees, 0));
    auto* entrance = zone->AddComponent<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
    entrance->sceneName = HOME_SCENE;
    entrance->loading = loadingScreen.loading;
    entrance->loadingProgress = loadingScreen.bar;
}

} // namespace Fernwick::Game
