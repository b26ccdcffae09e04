#pragma once
// The experience popup: a number in the experience colour beside an icon that fades with it.
#include "engine/render/SpriteRenderer.h"
#include "game/ui/Popup.h"

namespace Fernwick::Game {

class PopupXp : public Popup {
public:
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Color xpColor{0.71f, 0.48f, 1.0f, 1.0f};

protected:
    engine::Color TextColor(const engine::Color&) const override { return xpColor; }
    void ApplyAlpha(float alpha) override;
};

} // namespace Fernwick::Game
