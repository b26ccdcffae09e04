#pragma once
// Shuffles the cards over the places they stand on: every card ends on one of those places
// and no place is used twice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels::MemoryGame {

class TouchCard;

class SortPosition : public engine::Component {
public:
    std::vector<TouchCard*> card;
    bool autodestroy = false;
    bool searchCardsAutomatically = false;
    std::vector<engine::Vec2> positions;
    int listSize = 0;
    int index = 0;
    int randPosition = 0;
    bool check = false;

    void Init();

private:
    engine::Routine DestroyLater();
};

} // namespace Fernwick::Data::Levels::MemoryGame
