/*
 * Builds the training meadow: a hollow of terrain, a boar the player steers, a ring of practice
 * logs and the touch controls. The order follows the dependencies. The terrain is sampled first
 * because the boar and the logs take their heights from it, the boar comes before the rules and
 * the camera that point at it, and the rules exist before the canvas, which stores its status
 * texts and menu button in them. The scene loader gets its loading screen last and is then handed
 * to the rules.
 */
#include "game/scenes/TrainingMeadowScene.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/Props.h"
#include "game/core/Character.h"
#include "game/core/ChracterAnimator.h"
#include "game/core/FollowCamera.h"
#include "game/core/Layers.h"
#include "game/core/TrainingMeadow.h"
#include "game/home/SceneLoader.h"
#include "game/scenes/BiteDummy.h"
#include "game/scenes/HudCanvas.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/RigidCharacterBuilder.h"
#include "game/scenes/RunSingletons.h"
#include "game/scenes/TerrainBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/SoundController.h"
#include "game/ui/UiKit.h"
#include "game/utils/JoystickTouchArea.h"
#include "game/ui/StickDeflection.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::UiKit;
using Menu::UiRect;
using engine::Vec3;

namespace {

constexpr int kLogs = 8;
// Inside the 14 m where the ground's ripples begin, so every log stands at the same level.
constexpr float kRingRadius = 9;

// Lays out the stick, two action buttons, two status texts, a hint and the menu button, wiring the
// stick's parts to each other and leaving the status texts and menu button in rules.
engine::Canvas* BuildMeadowCanvas(engine::Engine& eng, TrainingMeadow& rules) {
    engine::Canvas* canvas = UiKit::Canvas(eng, "MeadowCanvas");
    engine::Transform& root = canvas->transform();
    // The left half of the screen is the stick's touch area: it appears under the thumb.
    engine::GameObject* area = UiKit::Panel(root, "StickArea", UiRect{{0, 0}, {0.45f, 0.7f}, {0, 0}, {0, 0}}, {1, 1, 1, 0});
    engine::GameObject* base = UiKit::Panel(root, "StickBase", UiRect{{0, 0}, {0, 0}, {170, 170}, {200, 200}},
                                            {1, 1, 1, 0.18f});
    // The knob has to be the base's first child, since SetKnob below finds it with GetChild(0).
    // Neither it nor the base takes raycasts, so touches pass through to StickArea.
    UiKit::Image(base->transform(), "StickKnob", Centered({0, 0}, {84, 84}), {1, 1, 1, 0.45f})->raycastTarget = false;
    base->GetComponent<engine::Image>()->raycastTarget = false;
    auto* stick = base->AddComponent<engine::Joystick>();
    stick->movementRange = 75;
    stick->SetBase(&engine::RectTransform::Of(*base));
    stick->SetKnob(&engine::RectTransform::Of(base->transform().GetChild(0)->gameObject()));
    base->AddComponent<Menu::StickDeflection>()->SetStick(stick);
    // The touch area and the stick sit on different objects, so the area is given the stick and
    // its base explicitly.
    auto* touch = area->AddComponent<Utils::JoystickTouchArea>();
    touch->joystick = stick;
    touch->backJoystick = &engine::RectTransform::Of(*base);

    BuildStickButton(root, "StrikeButton", "Fire1", "biteBtn", "hudBite", {-130, 150}, 130, {0.75f, 0.3f, 0.2f, 0.55f});
    BuildStickButton(root, "JumpButton", "Jump", "jumpBtn", "hudJump", {-280, 90}, 100, {0.25f, 0.45f, 0.75f, 0.55f});
    rules.counterText = UiKit::Label(root, "KnockdownText", "", UiRect{{0, 1}, {0, 1}, {230, -40}, {420, 44}}, 30,
                                     {1, 0.92f, 0.5f, 1});
    rules.healthText = UiKit::Label(root, "BoarHealthText", "", UiRect{{0, 1}, {0, 1}, {230, -84}, {420, 40}}, 26);
    UiKit::Localized(UiKit::Label(root, "MeadowHint", "", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 24}, {1100, 34}}, 20,
                                  {1, 1, 1, 0.8f}),
                     "meadowHint");
    rules.menuButton = UiKit::LocalizedButton(root, "MeadowMenuButton", "toMenu",
                                              UiRect{{1, 1}, {1, 1}, {-120, -45}, {210, 60}}, {0.3f, 0.32f, 0.26f, 0.9f});
    return canvas;
}

} // namespace

// The scene argument is unused: objects are created through the current engine.
void BuildTrainingMeadow(engine::Scene&) {
    engine::Engine& eng = engine::Engine::Current();
    CreateRunSingletons(eng);
    eng.CreateGameObject("SoundController")->AddComponent<Fernwick::Sound::SoundController>();

    TerrainSpec spec;
    spec.height = [](float x, float z) {
        // A hollow with a flat floor: the logs stand on level ground, the rim keeps the boar in.
        float d = std::hypot(x, z);
        // Grows with the square of the distance past 16 m: 1 m high at d = 20, 4 m at 24 and 16 m
        // at 32.
        float rim = d > 16 ? std::pow((d - 16) * 0.25f, 2.0f) : 0.0f;
        return rim + 0.2f * std::sin(x * 0.3f) * std::cos(z * 0.25f) * (d > 14 ? 1.0f : 0.0f);
    };
    TerrainData terrain = SampleTerrain(spec);
    BuildTerrain(eng, terrain);

    // Starts 5 cm up, so the box does not begin inside the ground.
    RigidCharacterParts boar = BuildRigidCharacter(eng, {0, terrain.HeightAt(0, 0) + 0.05f, 0});
    {
        engine::Engine::BuildScope scope(eng);
        boar.root->AddComponent<engine::Animator>(ChracterAnimator::DefaultController());
        Art::CreatureBuilder::Build(eng, Art::CreatureKind::Boar, "BoarModel", &boar.root->transform());
    }

    engine::GameObject* rulesObject = eng.CreateGameObject("TrainingMeadow");
    TrainingMeadow* rules = nullptr;
    {
        // Open over the whole ring, so the character and the targets are filled in before the
        // rules wake.
        engine::Engine::BuildScope scope(eng);
        rules = rulesObject->AddComponent<TrainingMeadow>();
        rules->character = boar.character;
        for (int i = 0; i < kLogs; ++i) {
            // Even steps round the circle: log 2 of 8 gets a quarter turn, so it stands at x = 9,
            // z = 0.
            const float a = float(i) / kLogs * 6.2831853f;
            Vec3 at{kRingRadius * std::sin(a), 0, kRingRadius * std::cos(a)};
            at.y = terrain.HeightAt(at.x, at.z);
            engine::GameObject* log = eng.CreateGameObject("PracticeLog" + std::to_string(i));
            log->SetLayer(Layers::Animal);
            log->transform().SetPosition(at);
            log->transform().SetRotation(engine::math::Euler(0, a * 57.29578f, 0));
            auto* box = log->AddComponent<engine::BoxCollider>();
            box->SetSize({0.9f, 1.2f, 0.9f});
            box->SetCenter({0, 0.6f, 0});
            // Kinematic, so the boar's contacts cannot push the log out of the ring.
            log->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* dummy = log->AddComponent<BiteDummy>();
            dummy->maxHealth = dummy->health = 40;
            dummy->standUpAfter = 6;
            engine::ModelKit::Spawn(eng, "LogModel", Art::Props::Mesh(Art::PropKind::SparringLog), at, nullptr,
                                    &log->transform());
            rules->targets.push_back(dummy);
        }
    }

    engine::GameObject* cam = BuildSunAndCamera(eng);
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = &boar.root->transform();
    follow->blockMask = Layers::GroundMask | Layers::ObstacleMask;

    BuildMeadowCanvas(eng, *rules);
    auto* loader = eng.CreateGameObject("SceneLoader")->AddComponent<Fernwick::Data::Levels::SceneLoader>();
    LoadingScreenParts loadingScreen = BuildLoadingScreen(eng);
    loader->loading = loadingScreen.loading;
    loader->loadingProgress = loadingScreen.bar;
    // Handed over once its loading screen and progress bar are in place.
    rules->loader = loader;
}

// Only registers the builder under its name; nothing is built here.
void RegisterTrainingMeadow(engine::Engine& eng) { eng.RegisterScene("meadow", BuildTrainingMeadow); }

} // namespace Fernwick::Game
