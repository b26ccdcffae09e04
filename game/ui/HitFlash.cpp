/*
 * Shows from which side the player was hit by lighting one of four screen-edge glows. The
 * component listens to the player's Attacked event until it is disabled; Flash picks an edge with
 * EdgeFor and fills that edge's timer in left_, and Update turns the time left into alpha and
 * hides a glow when it runs out. BuildHitFlash creates the images and sets player and edges.
 */
#include "game/ui/HitFlash.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/IDamagable.h"
#include "game/core/Player.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

using engine::Vec3;

HitFlash::Edge HitFlash::EdgeFor(const Vec3& deer, const Vec3& from, const Vec3& viewForward, const Vec3& viewRight) {
    const float dx = from.x - deer.x, dz = from.z - deer.z;
    // On the ground plane: a hit from above or below shows where it comes from around the deer.
    const float ahead = dx * viewForward.x + dz * viewForward.z;
    const float side = dx * viewRight.x + dz * viewRight.z;
    // Practically on the same spot there is no direction to read, so Front is used.
    if (ahead * ahead + side * side < 1e-8f) return Front;
    // The larger projection picks the edge. Looking along +z with +x to the right, an attacker at
    // x 3, z -4 from the deer gives ahead -4 and side 3, so Behind; an equal split goes to Front
    // or Behind.
    if (std::abs(side) <= std::abs(ahead)) return ahead >= 0 ? Front : Behind;
    return side > 0 ? Right : Left;
}

void HitFlash::OnEnable() {
    if (player) hit_ = player->Attacked.Subscribe([this](IDamagable* by) { Flash(by); });
}

void HitFlash::OnDisable() { hit_.Reset(); }

void HitFlash::Flash(IDamagable* by) {
    if (!by || !player) return;
    const engine::Transform* view = &player->transform();
    if (engine::Camera* cam = engine::Camera::main()) view = &cam->transform();
    const Edge e = EdgeFor(player->transform().position(), by->Position().position(), view->forward(), view->right());
    // Another hit on the same edge restarts its glow at full length.
    left_[e] = FADE_TIME;
}

void HitFlash::Update() {
    const float dt = engine::Time::deltaTime();
    for (int i = 0; i < 4; ++i) {
        engine::Image* img = edges[i];
        if (!img) continue;
        const bool was = left_[i] > 0;
        if (was) left_[i] = std::max(0.0f, left_[i] - dt);
        const bool shown = left_[i] > 0;
        if (shown) {
            engine::Color c = img->color();
            // Falls evenly with the time left: 0.3 s of 0.6 gives half the peak, 0.275.
            c.a = PEAK_ALPHA * left_[i] / FADE_TIME;
            img->SetColor(c);
        }
        if (img->gameObject().activeSelf() != shown) img->gameObject().SetActive(shown);
    }
}

HitFlash* BuildHitFlash(engine::Transform& canvas, Player& player) {
    engine::Engine& eng = canvas.gameObject().engine();
    engine::GameObject* holder = eng.CreateGameObject("HitFlash", &canvas);
    auto& rt = engine::RectTransform::Of(*holder);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    auto* flash = holder->AddComponent<HitFlash>();
    flash->player = &player;
    const engine::Color red{0.85f, 0.08f, 0.05f, 0};
    using Menu::UiRect;
    // Listed in the order of Edge, because Flash and Update use the same index for left_ and
    // edges.
    const UiRect rects[4] = {UiRect{{0, 1}, {1, 1}, {0, -45}, {0, 90}}, UiRect{{1, 0}, {1, 1}, {-45, 0}, {90, 0}},
                             UiRect{{0, 0}, {1, 0}, {0, 45}, {0, 90}}, UiRect{{0, 0}, {0, 1}, {45, 0}, {90, 0}}};
    const char* names[4] = {"HitFlashFront", "HitFlashRight", "HitFlashBehind", "HitFlashLeft"};
    for (int i = 0; i < 4; ++i) {
        engine::Image* img = Menu::UiKit::Image(flash->transform(), names[i], rects[i], red);
        // A glow only: taps go through it.
        img->raycastTarget = false;
        img->gameObject().SetActive(false);
        flash->edges[i] = img;
    }
    return flash;
}

} // namespace Fernwick::Game
