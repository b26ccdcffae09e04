/*
 * Moves a choice among the cards still in play and taps the chosen one. Update drops a choice that
 * has left play, acts on a new push or button press, then lets Place put the frame over the result
 * or hide it.
 */
#include "game/minigames/memory/CardCursor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/minigames/memory/TouchCard.h"

namespace Fernwick::Data::Levels::MemoryGame {

namespace {
engine::Vec2 At(const TouchCard& c) {
    engine::Vec3 p = c.transform().localPosition();
    return {p.x, p.y};
}
} // namespace

TouchCard* CardCursor::Next(engine::Vec2 dir) const {
    TouchCard* best = nullptr;
    float bestScore = 1e9f;
    for (TouchCard* c : cards) {
        if (c == chosen_ || !c->InPlay()) continue;
        engine::Vec2 d = At(*c) - At(*chosen_);
        float along = d.x * dir.x + d.y * dir.y;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (along <= 0 || across > along) continue;
        // Doubling the sideways offset favours cards in line: pushing right, a card at (300, 0)
        // scores 300 and a nearer one at (150, 150) scores 450, so the straight one wins.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

void CardCursor::Place() {
    if (!frame) return;
    frame->SetActive(chosen_ != nullptr);
    if (chosen_) frame->transform().SetLocalPosition(chosen_->transform().localPosition());
}

void CardCursor::Update() {
    float h = engine::Input::GetAxisRaw("Horizontal"), v = engine::Input::GetAxisRaw("Vertical");
    bool pushed = std::abs(h) > 0.5f || std::abs(v) > 0.5f;
    bool turn = engine::Input::GetButtonDown("Submit") || engine::Input::GetButtonDown("Jump");
    if (chosen_ && !chosen_->InPlay()) chosen_ = nullptr;
    // A held stick counts as one push until it falls back to 0.5 or below on both axes.
    if ((pushed && !stickHeld_) || turn) {
        // The first press only chooses a card, so no card is turned before the frame has shown
        // which one.
        if (!chosen_) {
            for (TouchCard* c : cards)
                if (c->InPlay()) {
                    chosen_ = c;
                    break;
                }
        } else if (pushed) {
            engine::Vec2 dir = std::abs(h) >= std::abs(v) ? engine::Vec2(h > 0 ? 1 : -1, 0) : engine::Vec2(0, v > 0 ? 1 : -1);
            if (TouchCard* next = Next(dir)) chosen_ = next;
        } else if (turn) {
            chosen_->Tap();
        }
    }
    stickHeld_ = pushed;
    Place();
}

} // namespace Fernwick::Data::Levels::MemoryGame
