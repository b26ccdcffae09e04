// The memory mini-game's templates: two tables of cards.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/FitInside.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/memory/CardCursor.h"
#include "game/minigames/memory/FlipOver.h"
#include "game/minigames/memory/MemoryControlllerEasy.h"
#include "game/minigames/memory/SortPosition.h"
#include "game/minigames/memory/TouchCard.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
namespace N = MiniGameTemplateNames;
namespace M = MemoryGame;
using Menu::UiKit;

constexpr Vec2 kCardSize{128, 172};
// Measured from centre to centre, which leaves gaps of 22 between columns and 28 between rows.
constexpr Vec2 kCardPitch{150, 200};

// The sprite is kept as a function, so it is fetched when a card is built and not while the table
// is initialised.
struct Face {
    engine::Sprite (*sprite)();
    Color color;
};
// Shapes repeat but no shape and colour pairing does, so the eight entries stay distinct.
const Face kFaces[] = {
    {&MiniGameCanvas::Disc, {0.9f, 0.15f, 0.15f, 1}},      {&MiniGameCanvas::Star, {0.2f, 0.6f, 0.2f, 1}},
    {&MiniGameCanvas::Bee, Color::White()},                  {&MiniGameCanvas::RoundedSquare, {0.2f, 0.4f, 0.9f, 1}},
    {&MiniGameCanvas::Disc, {1.0f, 0.8f, 0.1f, 1}},         {&MiniGameCanvas::Star, {0.6f, 0.2f, 0.75f, 1}},
    {&MiniGameCanvas::RoundedSquare, {1.0f, 0.5f, 0.1f, 1}}, {&MiniGameCanvas::Disc, {0.2f, 0.8f, 0.85f, 1}},
};

// Builds a card as a transparent root image that takes the taps, with the burst and the mesh as
// its children and the back and face inside the mesh. The visible images turn raycastTarget off so
// that they don't catch presses meant for the root.
M::TouchCard* BuildCard(engine::Transform& field, int index, int id, Vec2 at) {
    auto* hit = UiKit::Image(field, "MemoryCard" + std::to_string(index), Menu::Centered(at, kCardSize),
                             Color{1, 1, 1, 0});
    engine::Transform& root = hit->transform();
    auto* card = hit->gameObject().AddComponent<M::TouchCard>();
    card->cardId = id;
    card->hitArea = hit;

    auto* glow = UiKit::Image(root, "Burst", Menu::Centered({0, 0}, kCardSize * 1.3f), Color{1, 0.9f, 0.4f, 0.9f});
    glow->sprite = MiniGameCanvas::Disc();
    glow->raycastTarget = false;
    glow->gameObject().SetActive(false);
    card->victoryParticle = &glow->gameObject();

    engine::GameObject* mesh = engine::Engine::Current().CreateGameObject("Card", &root);
    auto& meshRect = engine::RectTransform::Of(*mesh);
    meshRect.SetSizeDelta(kCardSize);
    card->mesh = mesh;

    auto* back = UiKit::Image(mesh->transform(), "Back", Menu::Stretch(), Color{0.2f, 0.42f, 0.22f, 1});
    back->sprite = MiniGameCanvas::RoundedSquare();
    back->raycastTarget = false;
    auto* mark = UiKit::Image(back->transform(), "Mark", Menu::Centered({0, 0}, {56, 56}), Color{0.35f, 0.6f, 0.3f, 1});
    mark->sprite = MiniGameCanvas::Star();
    mark->raycastTarget = false;
    card->back = &back->gameObject();

    auto* face = UiKit::Image(mesh->transform(), "Face", Menu::Stretch(), Color{0.97f, 0.93f, 0.82f, 1});
    face->sprite = MiniGameCanvas::RoundedSquare();
    face->raycastTarget = false;
    // The modulo keeps the index in the table, but id 8 gives 0 again: beyond 16 cards, two pairs
    // with different ids would look alike.
    const Face& f = kFaces[size_t(id) % std::size(kFaces)];
    auto* symbol = UiKit::Image(face->transform(), "Symbol", Menu::Centered({0, 0}, {96, 96}), f.color);
    symbol->sprite = f.sprite();
    symbol->raycastTarget = false;
    card->face = &face->gameObject();
    // The card starts with its back showing.
    face->gameObject().SetActive(false);
    return card;
}

// Columns times rows has to be even, or the last card gets an id that no other card has.
struct MemorySetup {
    int columns, rows;
    float timeToFinish;
};

// Builds the labels, the table and the cards, then connects the parts that work on them. The card
// list must be complete before the cursor and the preview are set up, because each takes its own
// copy of it. Attach comes last, when the game's fields are filled in.
void BuildGame(engine::GameObject& root, const MemorySetup& setup) {
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgMemoryRules", Color{0.3f, 0.24f, 0.4f, 1});
    auto* game = root.AddComponent<M::MemoryControlllerEasy>();
    UiKit::Localized(frame.BarLabel("MemoryScoreCaption", 0.15f, ""), "scores");
    game->guiInstance.showScore = frame.BarLabel("MemoryScore", 0.28f, "0");
    frame.BarLabel("MemoryComboCaption", 0.42f, "x");
    game->guiInstance.showCombo = frame.BarLabel("MemoryCombo", 0.47f, "0");
    game->guiInstance.timer = frame.BarLabel("MemoryTimer", 0.85f, "");

    // The cards stand on a table that shrinks to fit narrow windows.
    engine::GameObject* table = engine::Engine::Current().CreateGameObject("MemoryTable", &frame.field->transform());
    engine::RectTransform::Of(*table).SetSizeDelta({0, 0});
    // Six columns and two rows ask for 900 by 400, eight columns for 1200 by 400.
    table->AddComponent<FitInside>()->designSize = {setup.columns * kCardPitch.x, setup.rows * kCardPitch.y};
    engine::Transform& field = table->transform();
    int count = setup.columns * setup.rows;
    for (int i = 0; i < count; ++i) {
        int col = i % setup.columns, row = i / setup.columns;
        // Centres the grid on the table: six columns run from x -375 to 375, and two rows lie at y
        // 100 and -100, the first row on top.
        Vec2 at{(col - (setup.columns - 1) * 0.5f) * kCardPitch.x, ((setup.rows - 1) * 0.5f - row) * kCardPitch.y};
        // Halving the index gives cards 0 and 1 the id 0, cards 2 and 3 the id 1, so partners are
        // built side by side and need the shuffle to part them.
        game->memoryCards.push_back(BuildCard(field, i, i / 2, at));
    }
    // Drawn under the cards, a little larger, so it rings the chosen one.
    auto* ring = UiKit::Image(field, "MemoryCursor", Menu::Centered({0, 0}, kCardSize + Vec2(18, 18)),
                              Color{1, 0.85f, 0.3f, 1});
    ring->sprite = MiniGameCanvas::RoundedSquare();
    ring->raycastTarget = false;
    ring->transform().SetAsFirstSibling();
    ring->gameObject().SetActive(false);
    auto* cursor = table->AddComponent<M::CardCursor>();
    cursor->cards = game->memoryCards;
    // The ring has the same parent as the cards, which lets CardCursor copy a card's local
    // position to it unchanged.
    cursor->frame = &ring->gameObject();

    auto* flip = root.AddComponent<M::FlipOver>();
    flip->memoryCards = game->memoryCards;
    // Half a second for each pair: 3 s for 12 cards, 4 s for 16.
    flip->timeToGetBack = 0.5f * count / 2;
    auto* sort = root.AddComponent<M::SortPosition>();
    sort->card = game->memoryCards;
    game->flipOver = flip;
    game->sortPosition = sort;
    game->timeToFinish = setup.timeToFinish;
    frame.Attach(*game);
}

} // namespace

void RegisterMemoryTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(N::MEMORY, [](engine::GameObject& root) { BuildGame(root, {6, 2, 120}); });
    // Sixteen cards make eight pairs, which uses each entry of kFaces exactly once.
    eng.RegisterTemplate(N::MEMORY_BIG, [](engine::GameObject& root) { BuildGame(root, {8, 2, 150}); });
}

} // namespace Fernwick::Data::Levels
