#pragma once
// One memory card. A tap (press and release over it) sets canDo for 0.1 s, and the game
// turns the card when it looks. SetCanFaceUp turns the card up or down with a short flip.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
class Image;
}

namespace Fernwick::Data::Levels::MemoryGame {

class TouchCard : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float TAP_SECONDS = 0.1f;
    static constexpr float HALF_FLIP_SECONDS = 0.12f;

    int canDo = 0;
    int cardId = 0;
    bool isFaceUp = false;
    engine::GameObject* victoryParticle = nullptr;
    engine::GameObject* mesh = nullptr;  // the visible card
    engine::GameObject* face = nullptr;  // under mesh: shown when turned up
    engine::GameObject* back = nullptr;  // under mesh: shown when turned down
    engine::Image* hitArea = nullptr;    // takes the taps
    bool canFlipOver = true;

    void SetFalse() { canDo = 0; }
    // What a tap does; the keys and the gamepad turn cards this way too.
    void Tap();
    // Still on the table (not solved and gone).
    bool InPlay() const;
    // What the card's animator parameter "CanFaceUp" does.
    void SetCanFaceUp(bool up);
    bool ShowsFace() const { return showsFace_; }
    // A solved card takes no more taps: its hit area shrinks to nothing.
    void ClearHitArea();

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Routine Tapped();
    void ShowSide(bool up);
    bool showsFace_ = false;
    bool wantsFace_ = false;
};

} // namespace Fernwick::Data::Levels::MemoryGame
