/*
 * Deals the cards out at random over the local positions they already hold. Init gathers the
 * cards, records every place, then gives each card a place drawn from those still left and strikes
 * that place off. The loop counters and the list of places are members, so they keep their last
 * values after Init.
 */
#include "game/minigames/memory/SortPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/minigames/memory/TouchCard.h"

namespace Fernwick::Data::Levels::MemoryGame {

void SortPosition::Init() {
    std::vector<TouchCard*> cards = searchCardsAutomatically ? engine::Engine::Current().FindObjectsOfType<TouchCard>() : card;
    positions.clear();
    // All places are read before any card moves; a card moved earlier would otherwise be recorded
    // at its new place.
    for (TouchCard* c : cards) {
        engine::Vec3 p = c->transform().localPosition();
        positions.push_back({p.x, p.y});
    }
    for (index = 0; index < int(cards.size()); ++index) {
        listSize = int(positions.size());
        // Among the first listSize - 1 places; the last one left is taken as it is.
        randPosition = listSize > 1 ? engine::Random::Range(0, listSize - 1) : 0;
        engine::Vec2 to = positions[size_t(randPosition)];
        // Only x and y travel with the place; z is set to 0.
        cards[size_t(index)]->transform().SetLocalPosition({to.x, to.y, 0});
        // Striking off the used place keeps it from being dealt twice. With three cards listSize
        // runs 3, 2, 1.
        positions.erase(positions.begin() + randPosition);
    }
    check = true;
    if (autodestroy) StartRoutine(DestroyLater());
}

engine::Routine SortPosition::DestroyLater() {
    co_await engine::WaitForSeconds(0.5f);
    engine::Engine::Current().Destroy(&gameObject());
}

} // namespace Fernwick::Data::Levels::MemoryGame
