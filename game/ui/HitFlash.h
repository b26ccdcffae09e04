#pragma once
// A red glow on the screen's edge on the side a hit came from, fading out: the hit sound alone
// does not tell a player that something off screen is biting, nor from where.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Transform;
}

namespace Fernwick::Game {

class Player;
class IDamagable;

class HitFlash : public engine::Component {
public:
    enum Edge { Front = 0, Right = 1, Behind = 2, Left = 3 };

    static constexpr float FADE_TIME = 0.6f;  // s of game time
    static constexpr float PEAK_ALPHA = 0.55f;

    Player* player = nullptr;
    engine::Image* edges[4] = {};  // top, right, bottom, left of the screen

    // Which edge a hit from `from` shows on, for a view with these forward and right axes.
    static Edge EdgeFor(const engine::Vec3& deer, const engine::Vec3& from, const engine::Vec3& viewForward,
                        const engine::Vec3& viewRight);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Flash(IDamagable* by);
    engine::Subscription hit_;
    float left_[4] = {};  // s of glow left per edge
};

// The four glows on the canvas, hidden until a hit.
HitFlash* BuildHitFlash(engine::Transform& canvas, Player& player);

} // namespace Fernwick::Game
