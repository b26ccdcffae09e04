#pragma once
// Memory without a touch screen: the arrow keys or the stick move a frame from card to card
// and Submit or Jump turns the framed card, as a tap would. Hidden until a key is used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Fernwick::Data::Levels::MemoryGame {

class TouchCard;

class CardCursor : public engine::Component {
public:
    std::vector<TouchCard*> cards;
    engine::GameObject* frame = nullptr;  // drawn around the chosen card

    TouchCard* Chosen() const { return chosen_; }

    void Update() override;

private:
    // The nearest card in play from the chosen one, within 45° of the direction.
    TouchCard* Next(engine::Vec2 direction) const;
    void Place();
    TouchCard* chosen_ = nullptr;
    bool stickHeld_ = false;
};

} // namespace Fernwick::Data::Levels::MemoryGame
