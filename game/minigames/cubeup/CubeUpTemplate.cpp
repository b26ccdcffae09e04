// The cube-up mini-game's templates: a four-column tower between two walls, built as Box2D
// objects of its own and drawn on the mini-game's canvas, for 25 and for 40 points.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/minigames/LockCubeTemplates.h"
#include "game/minigames/FitInside.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/cubeup/BoardView.h"
#include "game/minigames/cubeup/CameraFollow.h"
#include "game/minigames/cubeup/CameraShake.h"
#include "game/minigames/cubeup/CoinAndPower.h"
#include "game/minigames/cubeup/CoinPowerSpawner.h"
#include "game/minigames/cubeup/ColumnButton.h"
#include "game/minigames/cubeup/CombatText.h"
#include "game/minigames/cubeup/CombatTextManager.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/CubeKeys.h"
#include "game/minigames/cubeup/CubeTrail.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/GuiManager.h"
#include "game/minigames/cubeup/LerpColor.h"
#include "game/minigames/cubeup/Missions.h"
#include "game/minigames/cubeup/ObjectPooling.h"
#include "game/minigames/cubeup/PlayerHolder.h"
#include "game/minigames/cubeup/TileController.h"
#include "game/minigames/cubeup/TileDetectCude.h"
#include "game/minigames/cubeup/TileHolder.h"
#include "game/minigames/cubeup/TileTrigger.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace N = MiniGameTemplateNames;
namespace C = CubeUp;
using Menu::UiKit;

// The board's layer: walls and columns, what the cube's side rays look for.
constexpr int kBoardLayer = 15;
constexpr int kColumns = 4;
// Four pitches make 5 m, exactly the clear width between the walls at -2.5 and 2.5. Changing the
// count or the pitch means changing kWallInner too.
constexpr float kColumnPitch = 1.25f;           // metres
constexpr float kColumnWidth = 1.23f;           // a hair apart, so neighbours never touch
constexpr float kColumnDepth = 40;              // far below anything the camera shows
constexpr float kCube = 0.5f;
constexpr float kCubeGap = 0.03f;               // riding just clear of the tops: no friction
constexpr float kWallInner = 2.5f;
constexpr float kWallThickness = 0.5f;
constexpr float kCameraAbove = 1.5f;            // the cube sits this far below the view's middle
// The view reaches 3 m above its middle, so pickups appear 0.4 m below its top edge.
constexpr float kSpawnAbove = 2.6f;             // pickups appear this far above the view's middle
// At one rung per RISE of 0.5 m, fourteen cover 7 m, a metre more than the view's height.
constexpr int kRungs = 14;
// With FRAMES_APART at 3, the last of five squares is 15 frames behind the cube.
constexpr int kTrailSquares = 5;                      // enough to fill the 6 m view every half metre

const Color kPalette[] = {
    {0.92f, 0.3f, 0.3f, 1}, {0.3f, 0.62f, 0.95f, 1}, {0.98f, 0.8f, 0.25f, 1},
    {0.35f, 0.8f, 0.4f, 1}, {0.7f, 0.42f, 0.9f, 1},  {0.98f, 0.55f, 0.2f, 1},
};

// Centres the row on x = 0: for four columns the centres are -1.875, -0.625, 0.625 and 1.875.
float ColumnX(int i) { return (float(i) - (kColumns - 1) / 2.0f) * kColumnPitch; }

// The position is in board metres even for a child: the parent is set first, then the world
// position. That is why the columns' children below repeat ColumnX(i) instead of giving an offset.
// A null parent leaves the object without one.
engine::GameObject* Object(const std::string& name, engine::GameObject* parent, Vec3 at) {
    engine::GameObject* go = engine::Engine::Current().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPosition(at);
    return go;
}

// A kinematic body goes where code moves it and is not pushed by contacts, so the cube cannot
// shove a column or a pickup.
engine::Rigidbody2D* Kinematic(engine::GameObject& go) {
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->isKinematic = true;
    body->gravityScale = 0;
    return body;
}

// Friction is zero on every box made here, cube and walls included, so contacts do not slow the
// slide. A trigger box reports overlaps without blocking.
engine::BoxCollider2D* Box(engine::GameObject& go, Vec2 size, Vec2 offset = {0, 0}, bool trigger = false) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = trigger;
    box->friction = 0;
    return box;
}

// An image that is only looked at. It takes no raycasts, so a press on the cube, its trail or a
// pickup is not caught before it reaches the column button behind.
engine::Image* Drawn(engine::Transform& view, const std::string& name, Vec2 size, const Color& color,
                     engine::Sprite sprite) {
    auto* image = UiKit::Image(view, name, Menu::Centered({0, 0}, size), color);
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

// The three things a pickup or text maker needs: the physics root, the canvas parent for images,
// and the drawer that ties the two together. It holds plain pointers and owns nothing, so the
// pool's callbacks can copy it freely.
struct Board {
    engine::GameObject* root;
    engine::Transform* view;
    C::BoardView* drawer;
};

// Builds one pickup as two halves: a trigger body under the board root and an image under the
// canvas view, joined by Track. The type picks the name, colour and sprite; the collider is the
// same for both.
engine::GameObject* MakePickup(const Board& b, C::CoinAndPower::Type type) {
    bool coin = type == C::CoinAndPower::Type::coins;
    // A new pickup waits 100 m below the start, out of view and out of the cube's way, until it is
    // placed.
    engine::GameObject* go = Object(coin ? "CubeCoin" : "CubeSlowDown", b.root, {0, -100, 0});
    Kinematic(*go);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->radius = 0.2f;
    circle->isTrigger = true;
    go->AddComponent<C::CoinAndPower>()->type = type;
    auto* image = Drawn(*b.view, go->name() + "Image", {40, 40},
                        coin ? Color{1, 0.82f, 0.2f, 1} : Color{0.45f, 0.85f, 1, 1},
                        coin ? MiniGameCanvas::Disc() : MiniGameCanvas::Star());
    b.drawer->Track(*go, image->rectTransform());
    return go;
}

// A floating text lives on the canvas alone, so it has no body and is not tracked. It starts
// empty.
engine::GameObject* MakeText(const Board& b) {
    engine::Text* label = UiKit::Label(*b.view, "CubeFloatingText", "", Menu::Centered({0, 0}, {260, 60}), 40);
    label->raycastTarget = false;
    label->gameObject().AddComponent<C::CombatText>();
    return &label->gameObject();
}

// Builds the whole game under root and on a separate physics board, then wires the parts together
// by pointer. The logic components come first because the columns and the cube point to them;
// GameManager's own pointers are filled in last, when everything exists. Canvas images are created
// from back to front: walls, columns, trail, cube, burst, game-over panel. Moving a block can
// therefore change what covers what. needNumber is the score that wins.
void BuildGame(engine::GameObject& root, int needNumber) {
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgCubeUpRules", Color{0.16f, 0.2f, 0.28f, 1});
    auto* game = root.AddComponent<C::GameManager>();
    auto* gui = root.AddComponent<C::GuiManager>();
    auto* missions = root.AddComponent<C::Missions>();
    auto* texts = root.AddComponent<C::CombatTextManager>();
    auto* pool = root.AddComponent<C::ObjectPooling>();
    auto* keys = root.AddComponent<C::CubeKeys>();

    // A fixed 7 × 6 m window on the board, scaled down to fit small fields.
    const Vec2 viewSize{(kWallInner + kWallThickness) * 2 * C::BoardView::UNIT, 6 * C::BoardView::UNIT};
    engine::GameObject* viewObject = UiKit::Panel(frame.field->transform(), "CubeBoardView",
                                                  Menu::Centered({0, 0}, viewSize), Color{0, 0, 0, 0});
    // The panel is fully transparent but would still catch presses, so its raycast is turned off.
    viewObject->GetComponent<engine::Image>()->raycastTarget = false;
    viewObject->AddComponent<FitInside>()->designSize = viewSize;
    auto* drawer = viewObject->AddComponent<C::BoardView>();
    // Created without a parent, so hiding or destroying the canvas does not reach it. GameManager
    // does both through its board reference.
    engine::GameObject* boardRoot = engine::Engine::Current().CreateGameObject("CubeUpBoard");
    Board board{boardRoot, &viewObject->transform(), drawer};
    game->board = boardRoot;

    auto* holder = boardRoot->AddComponent<C::TileHolder>();
    holder->colors.assign(std::begin(kPalette), std::end(kPalette));

    // The walls, drawn full height at their inner edges.
    std::vector<C::LerpColor*> blinkers;
    for (int side : {-1, 1}) {
        const char* tag = side < 0 ? "LeftWall" : "RightWall";
        // The wall's centre is at 2.5 + 0.25 = 2.75 m, which puts its inner face at exactly 2.5 m.
        engine::GameObject* wall = Object(tag, boardRoot, {side * (kWallInner + kWallThickness / 2), 0, 0});
        wall->SetTag(tag);
        wall->SetLayer(kBoardLayer);
        // The box is 400 m tall around y = 0, so it reaches 200 m up, enough for 400 lifts of 0.5
        // m. The wall itself never has to move with the climb.
        Box(*wall, {kWallThickness, 400});
        float x = side * (kWallInner + kWallThickness / 2) * C::BoardView::UNIT;
        // Anchored to the view's bottom and top with no extra height, the image always fills the
        // view. It would look still during a climb, which is why the rungs are added.
        auto* image = UiKit::Image(*board.view, std::string(tag) + "Image",
                                   {{0.5f, 0}, {0.5f, 1}, {x, 0}, {kWallThickness * C::BoardView::UNIT, 0}},
                                   Color{0.55f, 0.6f, 0.7f, 1});
        image->raycastTarget = false;
        auto* blink = image->gameObject().AddComponent<C::LerpColor>();
        blink->sprite = image;
        // Gathered here and handed to every column's detector below, so that both walls can flash
        // for a match on any column.
        blinkers.push_back(blink);
        // Half-metre rungs on the wall: the climb shows as they scroll down.
        std::vector<engine::RectTransform*> rungs;
        for (int i = 0; i < kRungs; ++i)
            rungs.push_back(&Drawn(*board.view, std::string(tag) + "Rung", {kWallThickness * C::BoardView::UNIT, 6},
                                   Color{0.4f, 0.45f, 0.55f, 1}, engine::Sprite{})
                                 ->rectTransform());
        drawer->AddRungs(std::move(rungs), side * (kWallInner + kWallThickness / 2), C::CubeController::RISE);
    }

    // The cube with its side rays.
    const float cubeY = kCube / 2 + kCubeGap;
    // The cube starts over the leftmost column, its centre at 0.25 + 0.03 = 0.28 m. The column
    // tops are at y = 0, and the controller's default direction is to the right.
    engine::GameObject* cubeObject = Object("Cube", boardRoot, {ColumnX(0), cubeY, 0});
    cubeObject->SetTag(C::CubeController::TAG);
    cubeObject->SetLayer(Game::Layers::Player);
    auto* body = cubeObject->AddComponent<engine::Rigidbody2D>();
    // Unlike the columns, this body is dynamic. Without gravity it keeps its 3 cm gap above the
    // tops, and with rotation frozen its side rays stay level.
    body->gravityScale = 0;
    body->freezeRotation = true;
    Box(*cubeObject, {kCube, kCube});
    auto* cube = cubeObject->AddComponent<C::CubeController>();
    cube->wallLayers = Game::Layers::Bit(kBoardLayer);
    // The left ray must stay first, because CubeController takes the first as casting left and the
    // others as casting right. Each starts 5 mm outside the cube's side. At the start the heights
    // are 0.28 - 0.12 = 0.16 m and 0.28 + 0.12 = 0.40 m, above the level tops but below the 0.5 m
    // top of a column raised once, so a raised neighbour is hit and a level one is not.
    const Vec2 rays[] = {{-kCube / 2 - 0.005f, -0.12f}, {kCube / 2 + 0.005f, -0.12f}, {kCube / 2 + 0.005f, 0.12f}};
    for (Vec2 r : rays)
        cube->rayPos.push_back(&Object("Ray", cubeObject, {ColumnX(0) + r.x, cubeY + r.y, 0})->transform());

    // The columns, each a button on screen.
    std::vector<C::TileController*> tiles;
    for (int i = 0; i < kColumns; ++i) {
        engine::GameObject* column = Object(std::to_string(i), boardRoot, {ColumnX(i), 0, 0});
        column->SetTag(C::TileController::TAG);
        column->SetLayer(kBoardLayer);
        Kinematic(*column);
        // The offset of half the depth puts the top face at the object's own y, so a column's
        // position is also the height of its top.
        Box(*column, {kColumnWidth, kColumnDepth}, {0, -kColumnDepth / 2});
        auto* tile = column->AddComponent<C::TileController>();

        // This trigger spans 0.12 to 0.42 m above the top, inside the riding cube's 0.03 to 0.53
        // m. It is 1.10 m wide, which leaves 0.15 m between neighbours. The 0.5 m cube can
        // therefore be in two at once, the case CubeKeys::Under settles by distance.
        engine::GameObject* over = Object(C::TileController::TRIGGER, column, {ColumnX(i), 0.27f, 0});
        Kinematic(*over);
        Box(*over, {kColumnWidth - 0.13f, 0.3f}, {0, 0}, true);
        over->AddComponent<C::TileTrigger>()->tile = tile;

        // The judging box spans 0.1 to 0.5 m above the top and is 1 m wide, a little narrower than
        // the trigger above. As a child of the column it is carried along when the column rises.
        engine::GameObject* judge = Object(C::TileController::DETECTOR, column, {ColumnX(i), 0.3f, 0});
        Kinematic(*judge);
        Box(*judge, {1.0f, 0.4f}, {0, 0}, true);
        auto* detector = judge->AddComponent<C::TileDetectCude>();
        detector->parentTile = tile;
        detector->gameManager = game;
        detector->tileHolder = holder;
        detector->holder = holder;
        detector->cubePlayer = cube;
        detector->lerpColorObjectList = blinkers;
        game->tileDetect.push_back(detector);
        judge->SetActive(false);  // shown by a tap only

        // Made with UiKit::Image and not Drawn, because Drawn turns off the raycasts that the
        // button on this image needs.
        auto* image = UiKit::Image(*board.view, "CubeColumn" + std::to_string(i), Menu::Centered({0, 0}, {100, 100}),
                                   Color::White());
        image->sprite = MiniGameCanvas::RoundedSquare();
        image->gameObject().AddComponent<C::ColumnButton>()->tile = tile;
        drawer->TrackColumn(*tile, image->rectTransform(), kColumnWidth);
        tile->square = image;
        tile->gameManager = game;
        tile->cubeController = cube;
        tile->textManager = texts;
        tiles.push_back(tile);
    }
    // A second pass is needed: each detector gets its own copy of the list, and a copy taken
    // inside the loop would lack the columns still to come.
    for (C::TileDetectCude* d : game->tileDetect) d->tileList = tiles;
    holder->tiles = tiles;
    holder->cube = cube;

    // Drawn over the columns: the trail, then the cube.
    engine::GameObject* trailObject = engine::Engine::Current().CreateGameObject("CubeTrail", board.view);
    // Filling the view gives the squares the same centre as images placed directly in it, so
    // positions from ToCanvas fit both.
    engine::RectTransform::Of(*trailObject).StretchToParent();
    // The trail has no target yet, and CubeTrail keeps its squares hidden until Follow gives it
    // one.
    auto* trail = trailObject->AddComponent<C::CubeTrail>();
    trail->view = drawer;
    for (int i = 0; i < kTrailSquares; ++i)
        trail->squares.push_back(Drawn(trailObject->transform(), "CubeTrailSquare",
                                       {kCube * C::BoardView::UNIT, kCube * C::BoardView::UNIT}, Color::White(),
                                       MiniGameCanvas::RoundedSquare()));
    auto* cubeImage = Drawn(*board.view, "CubeImage", {kCube * C::BoardView::UNIT, kCube * C::BoardView::UNIT},
                            Color::White(), MiniGameCanvas::RoundedSquare());
    drawer->Track(*cubeObject, cubeImage->rectTransform());
    cube->spriteImg = cubeImage;
    trail->colourOf = cubeImage;
    auto* looks = boardRoot->AddComponent<C::PlayerHolder>();
    looks->shapes = {&cubeImage->gameObject()};
    looks->trails = {trailObject};
    looks->trailHolder = &cubeObject->transform();
    // Inactive from the start, so nothing of the burst shows until the cube's deathEffect is used.
    engine::GameObject* burst = Object("CubeBurst", boardRoot, {0, 0, 0});
    burst->SetActive(false);
    drawer->Track(*burst, Drawn(*board.view, "CubeBurstImage", {90, 90}, Color{1, 0.95f, 0.7f, 0.9f},
                                MiniGameCanvas::Star())->rectTransform());
    cube->deathEffect = burst;

    // This object acts as the board's camera, starting at 0.28 + 1.5 = 1.78 m. It is a child of
    // the board and not of the cube, so it can follow or shake without copying each of the cube's
    // moves.
    engine::GameObject* eye = Object("CubeCamera", boardRoot, {0, cubeY + kCameraAbove, 0});
    auto* follow = eye->AddComponent<C::CameraFollow>();
    follow->cubePlayerPos = &cubeObject->transform();
    auto* shake = eye->AddComponent<C::CameraShake>();
    shake->gameManager = game;
    drawer->boardCamera = &eye->transform();
    cube->shake = shake;
    cube->gameManager = game;
    cube->tileHolder = holder;

    // Being a child of the camera object, the spawner climbs with the view. It starts at 1.78 +
    // 2.6 = 4.38 m.
    auto* spawner = Object("CubePickupSpawner", eye, {0, cubeY + kCameraAbove + kSpawnAbove, 0})
                        ->AddComponent<C::CoinPowerSpawner>();
    spawner->pool = pool;
    spawner->textManager = texts;
    spawner->cubeController = cube;
    spawner->gameManager = game;
    // The makers run after BuildGame has returned, so they capture board by value; a reference to
    // the local would dangle.
    pool->coins = [board] { return MakePickup(board, C::CoinAndPower::Type::coins); };
    pool->slowDown = [board] { return MakePickup(board, C::CoinAndPower::Type::slowDown); };
    pool->text = [board] { return MakeText(board); };
    texts->pool = pool;
    texts->view = drawer;

    engine::GameObject* over = UiKit::Panel(*board.view, "CubeGameOver", Menu::Centered({0, 40}, {420, 200}),
                                            Color{0, 0, 0, 0.6f});
    over->GetComponent<engine::Image>()->raycastTarget = false;
    UiKit::Localized(UiKit::Label(over->transform(), "CubeGameOverTitle", "", Menu::Centered({0, 45}, {400, 70}), 44),
                     "gameOverTitle");
    gui->scoreText = UiKit::Label(over->transform(), "CubeFinalScore", "", Menu::Centered({0, -40}, {400, 70}), 52,
                                  Color{1, 0.9f, 0.4f, 1});
    // Hidden until GuiManager::GameOver fills in the final score and shows it.
    over->SetActive(false);
    gui->gameOverPanel = over;
    // Written in the same form as GuiManager::ShowScore, for example 0/25, so the line does not
    // change when the game starts.
    gui->score = frame.BarLabel("CubeScore", 0.5f, "0/" + std::to_string(needNumber));
    gui->gameManager = game;
    gui->missions = missions;
    missions->gameManager = game;
    missions->needNumber = needNumber;

    keys->tiles = tiles;
    keys->cube = cube;

    // StartMiniGame skips any of these single pointers that is null, so a part left out here is
    // never set up and gives no error.
    game->cameraFollow = follow;
    game->cameraShake = shake;
    game->spawner = spawner;
    game->cubeController = cube;
    game->missions = missions;
    game->pool = pool;
    game->playerHolder = looks;
    game->tileController = tiles;
    game->tileHolder = holder;
    game->guiManager = gui;
    // Colours from the start, so the rules panel shows a board ready to play.
    holder->Setup();
    frame.Attach(*game);
}

} // namespace

// Both templates share one builder and differ only in the winning score. The builder runs for each
// root it is given, not at registration.
void RegisterCubeUpTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(N::CUBE_UP, [](engine::GameObject& root) { BuildGame(root, 25); });
    eng.RegisterTemplate(N::CUBE_UP_TALL, [](engine::GameObject& root) { BuildGame(root, 40); });
}

} // namespace Fernwick::Data::Levels
