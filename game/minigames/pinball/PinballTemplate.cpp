// The pinball mini-game's templates: the ball, the gold, the two effects and the two tables.
//
// The table is laid out in metres in its own frame: the playfield spans x ±3 and y 0…10
// (the top is a half-circle arch), the flippers hinge just above y = 1.3 and the drain lies
// below them. It stands far behind the world, where only its own camera looks.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/core/Layers.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/pinball/BallController.h"
#include "game/minigames/pinball/Bumper.h"
#include "game/minigames/pinball/GameManager.h"
#include "game/minigames/pinball/PinballArt.h"
#include "game/minigames/pinball/ScoreManager.h"
#include "game/minigames/pinball/SoundManager.h"
#include "game/minigames/pinball/TableView.h"
#include "game/minigames/pinball/TargetPoint.h"
#include "game/minigames/pinball/UIManager.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/UiKit.h"
#include "game/ui/VirtualButton.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Menu::UiKit;
namespace N = MiniGameTemplateNames;
namespace P = MiniGamePinball;
using Art = P::PinballArt;

constexpr const char* BALL = "T_mgPinballBall";
constexpr const char* GOLD = "T_mgPinballGold";
constexpr const char* SPARK = "T_mgPinballSpark";
constexpr const char* POP = "T_mgPinballPop";

constexpr float kTableZ = -2000;  // far behind the world on its z axis; the 2D physics ignores z
constexpr float kHalf = Art::TABLE_HALF_WIDTH;
constexpr float kWall = Art::WALL;
constexpr float kBallRadius = 0.22f;
constexpr float kGoldRadius = 0.45f;
// Flippers: hinge, length, thickness, rest angle below the horizontal and swing, degrees.
constexpr Vec2 kPivot{1.45f, 1.3f};
constexpr float kFlipperLength = 1.36f, kFlipperThickness = 0.26f;
constexpr float kRestAngle = 28, kSwing = 53;
// The inlane guides run from the wall down to just beside each hinge.
constexpr Vec2 kGuideTop{kHalf, 2.45f}, kGuideEnd{1.58f, 1.42f};
// Draw order through depth: nearer (smaller z) is drawn later. See TableView on the distance.
constexpr float kBackZ = 0.4f, kWallZ = 0.3f, kPartZ = 0.2f, kGoldZ = 0.1f, kFxZ = -0.1f;

struct Piece {
    Vec2 at;
    float radius;
};
// The bumpers point up: one under the drain would kick balls straight down into it.
constexpr Piece kBumpers[] = {{{-1.2f, 6.1f}, 0.45f}, {{1.2f, 6.1f}, 0.45f}, {{0, 7.5f}, 0.45f}};
constexpr Piece kObstacles[] = {{{-0.9f, 4.4f}, 0.2f}, {{0.9f, 4.4f}, 0.2f}, {{-2.2f, 7.2f}, 0.2f}};
constexpr Vec2 kTargetSpots[] = {{-1.3f, 8.7f}, {1.3f, 8.7f}, {-2.35f, 4.6f}, {2.35f, 4.6f}, {0, 3.6f}};
// Top centre: a new ball drops onto the top bumper, off its centre.
constexpr Vec2 kBallPoint{0, 9.4f};
const Color kPalette[] = {
    {0.3f, 0.55f, 0.9f, 1}, {0.65f, 0.4f, 0.85f, 1}, {0.25f, 0.7f, 0.6f, 1}, {0.9f, 0.45f, 0.4f, 1}, {0.45f, 0.7f, 0.3f, 1},
};

engine::GameObject* Child(engine::Transform& parent, const std::string& name, Vec2 at, float z = 0) {
    engine::GameObject* o = parent.gameObject().engine().CreateGameObject(name, &parent);
    o->transform().SetLocalPosition({at, z});
    return o;
}

engine::SpriteRenderer* Picture(engine::Transform& parent, const engine::Sprite& sprite, Vec2 size, Vec2 at = {0, 0},
                                float z = 0, const Color& color = Color::White()) {
    auto* r = Child(parent, "Picture", at, z)->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = color;
    return r;
}

// A solid straight piece from a to b (walls, the arch's segments, the guides).
void Rail(engine::Transform& parent, const std::string& name, Vec2 a, Vec2 b, float thickness, float bounce) {
    Vec2 d = b - a;
    engine::GameObject* o = Child(parent, name, (a + b) * 0.5f);
    o->transform().SetLocalRotation(engine::math::Euler(0, 0, std::atan2(d.y, d.x) * engine::math::kRad2Deg));
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {glm::length(d), thickness};
    box->bounciness = bounce;
    box->friction = 0.1f;
}

engine::GameObject* Round(engine::Transform& parent, const std::string& name, const Piece& p, float bounce,
                          const engine::Sprite& sprite) {
    engine::GameObject* o = Child(parent, name, p.at);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = p.radius;
    c->bounciness = bounce;
    Picture(o->transform(), sprite, Vec2(p.radius * 2.1f), {0, 0}, kPartZ);
    return o;
}

engine::GameObject* Flipper(engine::Transform& table, bool left) {
    float side = left ? -1 : 1;
    engine::GameObject* o = Child(table, left ? "LeftFlipper" : "RightFlipper", {kPivot.x * side, kPivot.y});
    o->transform().SetLocalRotation(engine::math::Euler(0, 0, left ? -kRestAngle : kRestAngle));
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    // Heavy, so a ball falling fast onto the tips cannot push them apart past their stop.
    body->mass = 3;
    body->gravityScale = 4;  // falls back quickly once let go
    body->angularDrag = 0;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {kFlipperLength, kFlipperThickness};
    box->offset = {-side * kFlipperLength / 2, 0};
    box->friction = 0.5f;
    box->bounciness = 0.05f;
    auto* hinge = o->AddComponent<engine::HingeJoint2D>();
    hinge->useLimits = true;
    // Up is counter-clockwise on the left, clockwise on the right.
    hinge->limits = left ? engine::JointAngleLimits2D{0, kSwing} : engine::JointAngleLimits2D{-kSwing, 0};
    // The picture's round end (two fifths of its width from its centre) sits on the hinge.
    constexpr float width = kFlipperLength + 0.2f;
    auto* picture = Picture(o->transform(), Art::Flipper(), {width, kFlipperThickness + 0.06f},
                            {-side * 0.4f * width, 0}, kPartZ);
    picture->flipX = !left;
    return o;
}

void BuildWalls(engine::Transform& table) {
    engine::Transform& walls = Child(table, "Walls", {0, 0})->transform();
    Rail(walls, "LeftWall", {-kHalf - kWall / 2, Art::FENCE_BOTTOM}, {-kHalf - kWall / 2, Art::ARCH_CENTRE_Y + 0.2f},
         kWall, 0.3f);
    Rail(walls, "RightWall", {kHalf + kWall / 2, Art::FENCE_BOTTOM}, {kHalf + kWall / 2, Art::ARCH_CENTRE_Y + 0.2f},
         kWall, 0.3f);
    constexpr int kArchSegments = 16;
    constexpr float r = kHalf + kWall / 2;
    for (int i = 0; i < kArchSegments; ++i) {
        float a0 = engine::math::kPi * i / kArchSegments, a1 = engine::math::kPi * (i + 1) / kArchSegments;
        // A little longer than the chord, so neighbours overlap and leave no crack.
        Vec2 p0{r * std::cos(a0), Art::ARCH_CENTRE_Y + r * std::sin(a0)};
        Vec2 p1{r * std::cos(a1), Art::ARCH_CENTRE_Y + r * std::sin(a1)};
        Vec2 grow = (p1 - p0) * 0.08f;
        Rail(walls, "Arch" + std::to_string(i), p0 - grow, p1 + grow, kWall, 0.3f);
    }
    for (float side : {-1.0f, 1.0f})
        Rail(walls, side < 0 ? "LeftGuide" : "RightGuide", {kGuideTop.x * side, kGuideTop.y},
             {kGuideEnd.x * side, kGuideEnd.y}, 0.2f, 0.2f);
}

struct PinballSetup {
    int needScoreToWin;
    int scoreToIncreaseDifficulty;
    int scoreToAddedBall;
    float targetAliveTime;
};

// The 11th gold wins and the 10th changes the table, as the rules' defaults have it; each
// gold stays 30 s (not 20), since on this table a ball can rattle about the top for a while.
constexpr PinballSetup kClassic{10, 10, 15, 30};
// An obstacle every 4 golds and a second ball at the 8th; the 12th gold wins.
constexpr PinballSetup kRush{11, 4, 8, 30};

engine::GameObject* FlipperButton(engine::Transform& root, bool left) {
    Menu::UiRect r{{left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 0}, {left ? 130.0f : -130.0f, 130}, {190, 190}};
    const char* button = left ? P::GameManager::FLIPPER_LEFT : P::GameManager::FLIPPER_RIGHT;
    engine::GameObject* b = UiKit::Panel(root, left ? "PinballLeftButton" : "PinballRightButton", r,
                                         {0.95f, 0.85f, 0.4f, 0.35f});
    b->GetComponent<engine::Image>()->sprite = MiniGameCanvas::Disc();
    b->AddComponent<Menu::VirtualButton>()->buttonName = button;
    UiKit::Localized(UiKit::Label(b->transform(), "Text", "", Menu::Stretch(10), 30), left ? "mgFlipperLeft" : "mgFlipperRight");
    // The key reaches the flipper by itself: the badge only names it.
    Menu::ButtonKey::Attach(*b, button, /*hintOnly=*/true);
    return b;
}

void BuildTable(engine::Engine& eng, P::GameManager& game, const MiniGameCanvas& frame) {
    engine::GameObject* table = eng.CreateGameObject("PinballTable");
    table->transform().SetPosition({0, 0, kTableZ});
    engine::Transform& t = table->transform();
    game.table = table;

    constexpr float outer = kHalf + kWall;
    constexpr float top = Art::ARCH_CENTRE_Y + outer;
    game.background = Child(t, "Playfield", {0, (Art::FENCE_BOTTOM + top) / 2});
    Picture(game.background->transform(), Art::Playfield(), {2 * outer, top - Art::FENCE_BOTTOM}, {0, 0}, kBackZ);
    game.ushape = Child(t, "Arch", {0, Art::ARCH_CENTRE_Y + outer / 2});
    Picture(game.ushape->transform(), Art::Arch(), {2 * outer, outer}, {0, 0}, kWallZ);
    constexpr float fenceHeight = Art::ARCH_CENTRE_Y - Art::FENCE_BOTTOM;
    game.fence = Child(t, "Fence", {0, Art::FENCE_BOTTOM + fenceHeight / 2});
    Picture(game.fence->transform(), Art::Fence(kGuideTop.y, kGuideEnd.x, kGuideEnd.y), {2 * outer, fenceHeight},
            {0, 0}, kWallZ);
    BuildWalls(t);

    engine::GameObject* drain = Child(t, "Drain", {0, -0.6f});
    drain->SetTag(P::BallController::DRAIN_TAG);
    drain->AddComponent<engine::BoxCollider2D>()->size = {2 * kHalf, 0.3f};

    game.leftFlipper = Flipper(t, true);
    game.rightFlipper = Flipper(t, false);
    engine::Transform& bumpers = Child(t, "Bumpers", {0, 0})->transform();
    for (const Piece& p : kBumpers) Round(bumpers, "Bumper", p, 0.5f, Art::Bumper())->AddComponent<P::Bumper>();
    game.obstacleManager = Child(t, "Obstacles", {0, 0});
    for (const Piece& p : kObstacles)
        Round(game.obstacleManager->transform(), "Post", p, 0.4f, Art::Post())->SetActive(false);
    game.ballPoint = &Child(t, "BallPoint", kBallPoint)->transform();

    engine::GameObject* camObject = Child(t, "PinballCamera", {0, 5}, -P::TableView::CAMERA_DISTANCE);
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 6;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 2 * P::TableView::CAMERA_DISTANCE;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.08f, 0.13f, 0.12f, 1};
    camera->cullingMask = Game::Layers::Bit(Game::Layers::MiniGame2D);
    camera->allowFog = false;
    camera->depth = 5;
    game.cameraGame = camera;

    // The rings sit on the canvas over the table, one per target spot.
    engine::GameObject* points = eng.CreateGameObject("PinballTargets", &frame.field->transform());
    engine::RectTransform::Of(*points).StretchToParent();
    for (Vec2 spot : kTargetSpots) {
        auto* ring = UiKit::Image(points->transform(), "TargetPoint", Menu::Centered({0, 0}, {60, 60}),
                                  {1, 0.92f, 0.55f, 0.95f});
        ring->sprite = Art::Ring();
        ring->type = engine::ImageType::Filled;
        ring->fillMethod = engine::FillMethod::Radial360;
        ring->fillOrigin = 2;
        ring->raycastTarget = false;
        auto* point = ring->gameObject().AddComponent<P::TargetPoint>();
        point->spot = spot;
        point->radius = kGoldRadius + 0.08f;
        ring->gameObject().SetActive(false);
    }
    game.targetPointManager = points;

    auto* view = camObject->AddComponent<P::TableView>();
    view->cameraGame = camera;
    view->field = frame.field;
    view->points = &engine::RectTransform::Of(*points);
    view->table = &t;
    view->centre = {0, (Art::FENCE_BOTTOM + top) / 2};
    view->size = {2 * outer + 0.2f, top - Art::FENCE_BOTTOM + 0.2f};

    table->SetLayerRecursively(Game::Layers::MiniGame2D);
}

void BuildGame(engine::GameObject& root, const PinballSetup& setup) {
    // No backdrop: the table camera draws behind the canvas.
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgPinballRules", Color{0, 0, 0, 0});
    root.SetTag(P::BallController::MANAGER_TAG);
    auto* game = root.AddComponent<P::GameManager>();
    auto* sound = root.AddComponent<P::SoundManager>();
    auto* score = root.AddComponent<P::ScoreManager>();
    auto* ui = root.AddComponent<P::UIManager>();
    score->gm = game;
    score->needScoreToWin = setup.needScoreToWin;
    ui->scoreManager = score;
    ui->gameManager = game;
    UiKit::Localized(frame.BarLabel("PinballScoreCaption", 0.15f, ""), "scores");
    ui->score = frame.BarLabel("PinballScore", 0.27f, "0");
    frame.BarLabel("PinballGoal", 0.33f, "/" + std::to_string(setup.needScoreToWin + 1));
    // Under the rules panel, so a tap anywhere on it still starts the game.
    int underRules = root.transform().Find(MiniGameCanvas::START_BUTTON)->GetSiblingIndex();
    FlipperButton(root.transform(), true)->transform().SetSiblingIndex(underRules);
    FlipperButton(root.transform(), false)->transform().SetSiblingIndex(underRules + 1);

    game->soundManager = sound;
    game->scoreManager = score;
    game->uIManager = ui;
    game->ballPrefab = BALL;
    game->targetPrefab = GOLD;
    game->die = POP;
    game->hitGold = SPARK;
    game->backgroundColor.assign(std::begin(kPalette), std::end(kPalette));
    game->torqueForce = 240;
    game->scoreToIncreaseDifficulty = setup.scoreToIncreaseDifficulty;
    game->targetAliveTime = setup.targetAliveTime;
    game->scoreToAddedBall = setup.scoreToAddedBall;
    BuildTable(root.engine(), *game, frame);
    frame.Attach(*game);
}

void BuildBall(engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->mass = 0.25f;
    body->gravityScale = 0.65f;  // the table's tilt
    body->drag = 0.05f;
    body->angularDrag = 0.2f;
    // Flipper tips move faster than the ball's width each step.
    body->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->radius = kBallRadius;
    c->friction = 0.2f;
    c->bounciness = 0.15f;
    auto* ball = root.AddComponent<P::BallController>();
    ball->spriteRenderer = Picture(root.transform(), Art::Ball(), Vec2(2 * kBallRadius), {0, 0}, 0, {0.85f, 0.88f, 0.95f, 1});
    root.SetLayerRecursively(Game::Layers::MiniGame2D);
}

void BuildGold(engine::GameObject& root) {
    root.SetTag(P::BallController::GOLD_TAG);
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->radius = kGoldRadius;
    c->isTrigger = true;
    Picture(root.transform(), Art::Gold(), Vec2(2 * kGoldRadius * 0.9f), {0, 0}, kGoldZ, {1, 0.8f, 0.2f, 1});
    root.SetLayerRecursively(Game::Layers::MiniGame2D);
}

void BuildEffect(engine::GameObject& root, float gravity) {
    engine::GameObject* o = Child(root.transform(), "Particles", {0, 0}, kFxZ);
    auto* fx = o->AddComponent<engine::ParticleSystem>();
    fx->startSize = 0.16f;
    fx->startSpeed = 3.5f;
    fx->startLifetime = 0.6f;
    fx->gravity = gravity;
    fx->spread = 1;
    fx->burstCount = 24;
    fx->duration = 0.1f;
    root.SetLayerRecursively(Game::Layers::MiniGame2D);
}

} // namespace

void RegisterPinballTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(BALL, BuildBall);
    eng.RegisterTemplate(GOLD, BuildGold);
    eng.RegisterTemplate(SPARK, [](engine::GameObject& root) { BuildEffect(root, 0); });
    eng.RegisterTemplate(POP, [](engine::GameObject& root) { BuildEffect(root, 4); });
    eng.RegisterTemplate(N::PINBALL, [](engine::GameObject& root) { BuildGame(root, kClassic); });
    eng.RegisterTemplate(N::PINBALL_RUSH, [](engine::GameObject& root) { BuildGame(root, kRush); });
}

} // namespace Fernwick::Data::Levels
