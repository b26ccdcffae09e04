// The catch-items mini-game's templates: the fruits and the two games built from them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/catchitems/BasketMover.h"
#include "game/minigames/catchitems/FallingItem.h"
#include "game/minigames/catchitems/MiniGameCatchItems.h"
#include "game/minigames/catchitems/MiniGameCatchItemsUI.h"
#include "game/minigames/catchitems/MiniGameSpawner.h"
#include "game/minigames/catchitems/SpawnedObject.h"
#include "game/minigames/catchitems/TriggerBody.h"
#include "game/minigames/catchitems/TriggerCallback.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
namespace N = MiniGameTemplateNames;
namespace C = MiniGameCatchItems;
using Menu::UiKit;

struct Fruit {
    const char* name;
    Color color;
};
constexpr Fruit kFruits[] = {
    {"Apple", {0.9f, 0.15f, 0.12f, 1}},
    {"Pear", {0.6f, 0.85f, 0.25f, 1}},
    {"Plum", {0.55f, 0.2f, 0.75f, 1}},
};
// Each point is the middle of one of this many equal columns across the field.
constexpr int kSpawnPoints = 7;

// Both the registration and the spawner's list get their names here, so they must pass the same
// speed. A Pear at 210 becomes T_mgFruitPear210. The speed is cut to a whole number, so two setups
// that differ only in the fraction would share a name.
std::string FruitTemplate(const Fruit& f, float speed) {
    return std::string(N::FRUIT_PREFIX) + f.name + std::to_string(int(speed));
}

// Fills a fruit's root: the look, the tag that marks it as an item, and the components that make
// it fall and take part in triggers. The speed is fixed here, which is why each speed has its own
// template.
void BuildFruit(engine::GameObject& root, const Fruit& f, float speed) {
    root.SetTag(C::MiniGameCatchItems::ITEM_TAG);
    engine::RectTransform::Of(root).SetSizeDelta({64, 64});
    auto* image = root.AddComponent<engine::Image>();
    image->sprite = MiniGameCanvas::Disc();
    image->SetColor(f.color);
    // The picture takes no pointer hits, and neither does the leaf, so a fruit does not get in the
    // way of touches.
    image->raycastTarget = false;
    auto* leaf = UiKit::Image(root.transform(), "Leaf", Menu::Centered({10, 34}, {22, 14}), Color{0.2f, 0.6f, 0.2f, 1});
    leaf->sprite = MiniGameCanvas::Disc();
    leaf->raycastTarget = false;
    root.AddComponent<C::FallingItem>()->speed = speed;
    root.AddComponent<C::TriggerBody>();
    root.AddComponent<C::SpawnedObject>();
}

// What sets one variant of the game apart from the other. fallSpeed is in canvas units per second
// and also decides how long a fruit lives: 660 / 210 is about 3.1 s, and 660 / 300 is 2.2 s.
struct CatchSetup {
    float fallSpeed, spawnTime, timeToFinish;
    int needCorrectTargets;
};

// Builds the frame first, because the labels, the basket and the spawn points hang on its bar and
// field. The rules, the UI and the spawner are then created and joined through their fields, and
// Attach comes last, when those fields are set.
void BuildGame(engine::GameObject& root, const CatchSetup& setup) {
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgCatchRules", Color{0.35f, 0.55f, 0.8f, 1});
    auto* game = root.AddComponent<C::MiniGameCatchItems>();
    auto* ui = root.AddComponent<C::MiniGameCatchItemsUI>();
    auto* caughtIcon = UiKit::Image(*frame.bar, "CatchCaughtIcon", {{0.3f, 0.5f}, {0.3f, 0.5f}, {-110, 0}, {48, 48}},
                                    kFruits[0].color);
    caughtIcon->sprite = MiniGameCanvas::Disc();
    ui->correctTargetsText = frame.BarLabel("CatchCaught", 0.3f, "");
    ui->timer = frame.BarLabel("CatchTimer", 0.75f, "");

    engine::Transform& field = frame.field->transform();
    // The grass strip the basket runs on, then the basket with its trigger.
    UiKit::Image(field, "CatchGround", {{0, 0}, {1, 0}, {0, 20}, {0, 40}}, Color{0.3f, 0.6f, 0.25f, 1})->raycastTarget =
        false;
    // Anchored to the middle of the field's bottom edge, so the basket starts centred; from there
    // BasketMover changes only its x.
    auto* basket = UiKit::Image(field, "CatchBasket", {{0.5f, 0}, {0.5f, 0}, {0, 70}, {170, 70}},
                                Color{0.6f, 0.38f, 0.18f, 1});
    basket->sprite = MiniGameCanvas::RoundedSquare();
    basket->raycastTarget = false;
    UiKit::Image(basket->transform(), "Rim", {{0, 1}, {1, 1}, {0, -6}, {12, 12}}, Color{0.42f, 0.25f, 0.1f, 1})
        ->raycastTarget = false;
    // The mover does nothing until it has a field, which gives it both the pointer's coordinates
    // and the limits.
    basket->gameObject().AddComponent<C::BasketMover>()->field = frame.field;
    auto* trigger = basket->gameObject().AddComponent<C::TriggerCallback>();

    auto* spawner = root.AddComponent<C::MiniGameSpawner>();
    for (int i = 0; i < kSpawnPoints; ++i) {
        // The half step centres the point in its column: with seven points the fractions run from
        // 0.5 / 7, about 0.07, through 0.5 to 6.5 / 7, about 0.93, so no fruit starts on a side
        // edge.
        float x = (i + 0.5f) / kSpawnPoints;
        engine::GameObject* point = engine::Engine::Current().CreateGameObject("CatchSpawn" + std::to_string(i), &field);
        auto& rt = engine::RectTransform::Of(*point);
        // Both anchors are the same point on the top edge, so the position follows the field's
        // width; the offset below puts it 40 units under that edge.
        rt.SetAnchors({x, 1}, {x, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, -40});
        spawner->spawnPositions.push_back(&point->transform());
    }
    // The spawner gets template names, not objects, so these must match what
    // RegisterCatchItemsTemplates registers for the same speed.
    for (const Fruit& f : kFruits) spawner->itemPrefabs.push_back(FruitTemplate(f, setup.fallSpeed));
    spawner->spawnTime = setup.spawnTime;
    // Long enough to fall past the basket and out of the field.
    spawner->objectLiveTime = 660 / setup.fallSpeed;

    game->trigger = trigger;
    game->minigameUI = ui;
    game->spawner = spawner;
    game->timeToFinish = setup.timeToFinish;
    game->needCorrectTargets = setup.needCorrectTargets;
    frame.Attach(*game);
}

// The values follow the order of CatchSetup: fall speed, spawn time, time limit, fruits needed.
constexpr CatchSetup kCatch{210, 1.0f, 45, 10};
constexpr CatchSetup kRush{300, 0.7f, 60, 20};

} // namespace

// Registers eight templates: three fruits at each of two speeds, then the two games. A new setup
// must join the loop as well, or its game would name fruits that do not exist.
void RegisterCatchItemsTemplates(engine::Engine& eng) {
    // The builders run later, after the loop's variables are gone, so each one keeps its own copy
    // of the fruit and the speed.
    for (const CatchSetup& setup : {kCatch, kRush})
        for (const Fruit& f : kFruits)
            eng.RegisterTemplate(FruitTemplate(f, setup.fallSpeed),
                                 [f, speed = setup.fallSpeed](engine::GameObject& root) { BuildFruit(root, f, speed); });
    eng.RegisterTemplate(N::CATCH, [](engine::GameObject& root) { BuildGame(root, kCatch); });
    eng.RegisterTemplate(N::CATCH_RUSH, [](engine::GameObject& root) { BuildGame(root, kRush); });
}

} // namespace Fernwick::Data::Levels
