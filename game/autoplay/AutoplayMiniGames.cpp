/*
 * Finds the mini-game on screen, presses its start button after a reading pause, and from then on
 * hands each frame to the routine that fits the type of its logic object. Tapping icons and
 * turning cards are paced by the frame count, while the basket is steered on every frame. The
 * count and the remembered cards belong to one game and are reset when another appears. Play has
 * to go on being called after a game ends, because that is when held input is released.
 */
#include "game/autoplay/AutoplayMiniGames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayPinball.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/catchitems/MiniGameCatchItems.h"
#include "game/minigames/catchitems/MiniGameSpawner.h"
#include "game/minigames/catchitems/SpawnedObject.h"
#include "game/minigames/memory/GameController.h"
#include "game/minigames/memory/MemoryControlllerEasy.h"
#include "game/minigames/memory/TouchCard.h"
#include "game/minigames/tapicon/IconObject.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"
#include "game/quests/LevelMiniGame.h"

namespace Fernwick::Game {

namespace L = Data::Levels;

namespace {

constexpr int kReadFrames = 60;     // a second to read the rules before tapping start
constexpr int kTapEvery = 10;       // a tap a sixth of a second at most
constexpr int kCardEvery = 18;

engine::Vec2 Centre(const engine::GameObject& o) {
    return engine::RectTransform::Of(const_cast<engine::GameObject&>(o)).screenRect().center();
}

} // namespace

bool AutoplayMiniGames::Knows(const L::Level& quest) {
    auto* mini = dynamic_cast<const L::LevelMiniGame*>(&quest);
    if (!mini) return false;
    const auto& mine = L::MiniGameTemplateList();
    // all_of is true for an empty list, so a quest without templates has to be turned down
    // separately. One unfamiliar template is enough to refuse the quest.
    return !mini->levelPrefabs.empty() &&
           std::all_of(mini->levelPrefabs.begin(), mini->levelPrefabs.end(),
                       [&](const std::string& t) { return std::find(mine.begin(), mine.end(), t) != mine.end(); });
}

bool AutoplayMiniGames::Play(Autoplay& player) {
    auto* game = engine::Engine::Current().FindObjectOfType<L::MiniGameController>();
    if (!game) {
        // Whatever the hands still hold is let go here, since a game may vanish in mid-press.
        // steering_ limits the zeroing of the axis to the case where CatchFruit has set it.
        AutoplayPinball::LetGo();
        if (steering_) {
            engine::Input::SetVirtualAxis("Horizontal", 0);
            steering_ = false;
        }
        return false;
    }
    // seen_ is keyed by card address, which a later game's cards may reuse, so old entries must
    // not survive into a new game.
    if (current_.Get() != game) {
        current_ = game;
        frames_ = 0;
        seen_.clear();
    }
    ++frames_;
    if (!game->Running()) {
        if (frames_ >= kReadFrames) player.Click(L::MiniGameCanvas::START_BUTTON);
        return true;
    }
    // The static_casts in the three functions below rely on these type checks; the pinball and
    // lock-and-cube hands check the type themselves.
    if (dynamic_cast<L::MiniGameTapIcon*>(game->miniGameLogic)) TapIcons(player, *game);
    else if (dynamic_cast<L::MiniGameCatchItems::MiniGameCatchItems*>(game->miniGameLogic)) CatchFruit(*game);
    else if (dynamic_cast<L::MemoryGame::MemoryControlllerEasy*>(game->miniGameLogic)) TurnCards(player, *game);
    else if (!AutoplayPinball::Play(*game)) lockCube_.Play(player, *game);
    return true;
}

void AutoplayMiniGames::TapIcons(Autoplay& player, L::MiniGameController& controller) {
    if (frames_ % kTapEvery != 0) return;
    auto& game = static_cast<L::MiniGameTapIcon&>(*controller.miniGameLogic);
    for (L::MiniGames::IconObject* icon : game.iconObjects) {
        // Only a food icon that has grown enough to see and is not covered by another.
        if (!icon->IsTarget() || icon->transform().localScale().x < 0.3f) continue;
        engine::Vec2 at = Centre(icon->gameObject());
        // A covered icon is passed over for the next in the list, and the first one within reach
        // takes the only tap of this turn.
        if (!Autoplay::Reaches(icon->gameObject(), at)) continue;
        player.ClickAtPoint(at);
        return;
    }
}

void AutoplayMiniGames::CatchFruit(L::MiniGameController& controller) {
    auto& game = static_cast<L::MiniGameCatchItems::MiniGameCatchItems&>(*controller.miniGameLogic);
    engine::GameObject* basket = engine::Engine::Current().Find("CatchBasket");
    if (!basket || !game.spawner) return;
    engine::Rect b = engine::RectTransform::Of(*basket).screenRect();
    // The lowest fruit still above the basket is the next to catch.
    const engine::GameObject* next = nullptr;
    float lowest = 1e9f;
    for (auto* item : game.spawner->spawnedObj) {
        engine::Vec2 c = Centre(item->gameObject());
        if (c.y > b.y && c.y < lowest) {
            lowest = c.y;
            next = &item->gameObject();
        }
    }
    float axis = 0;
    if (next) {
        float dx = Centre(*next).x - (b.x + b.width / 2);
        // Full tilt from 40% of the basket's width, gentler closer in: with a width of 100, an
        // offset of 20 gives 0.5 and one of 40 or more gives 1.
        axis = std::clamp(dx / (b.width * 0.4f), -1.0f, 1.0f);
    }
    engine::Input::SetVirtualAxis("Horizontal", axis);
    steering_ = true;
}

void AutoplayMiniGames::TurnCards(Autoplay& player, L::MiniGameController& controller) {
    namespace M = L::MemoryGame;
    auto& game = static_cast<M::MemoryControlllerEasy&>(*controller.miniGameLogic);
    // Faces are noted on every frame, ahead of the pacing check, because a card may be turned back
    // before the next turn comes round.
    for (M::TouchCard* card : game.memoryCards)
        if (card->ShowsFace()) seen_[card] = card->cardId;
    if (frames_ % kCardEvery != 0 || !game.canPlay ||
        M::GameController::Instance().CurrentGameState() != M::GameState::MEMORY)
        return;

    auto open = [](const M::TouchCard* c) { return c->mesh && c->mesh->activeSelf(); };
    M::TouchCard* up = nullptr;
    for (M::TouchCard* c : game.memoryCards)
        if (open(c) && c->isFaceUp) up = c;
    // id is written only when the card is known, so this call has to stand before any comparison
    // that reads id.
    auto known = [&](const M::TouchCard* c, int& id) {
        auto it = seen_.find(c);
        if (it == seen_.end()) return false;
        id = it->second;
        return true;
    };
    M::TouchCard* pick = nullptr;
    if (up) {
        for (M::TouchCard* c : game.memoryCards) {
            int id;
            if (c != up && open(c) && known(c, id) && id == up->cardId) pick = c;
        }
    } else {
        // A pair already seen in full, if there is one.
        for (M::TouchCard* a : game.memoryCards) {
            int ida;
            // Only the first card of the pair is picked here. On a later turn it is the one facing
            // up, and the branch above finds its partner in seen_.
            if (pick || !open(a) || !known(a, ida)) continue;
            for (M::TouchCard* b : game.memoryCards) {
                int idb;
                if (b != a && open(b) && known(b, idb) && idb == ida) pick = a;
            }
        }
    }
    if (!pick)
        for (M::TouchCard* c : game.memoryCards) {
            int id;
            // With no partner or pair known, an unseen card is the better choice: even a miss adds
            // its face to seen_.
            if (c != up && open(c) && !known(c, id)) {
                pick = c;
                break;
            }
        }
    if (!pick)
        for (M::TouchCard* c : game.memoryCards)
            if (c != up && open(c)) {
                pick = c;
                break;
            }
    if (pick) player.ClickAtPoint(Centre(pick->gameObject()));
}

} // namespace Fernwick::Game
