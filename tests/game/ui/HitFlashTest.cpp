/*
 * Tests the screen-edge flash that shows where a hit came from, first as pure direction arithmetic
 * and then on a deer in a running engine. In the second part a bite goes through the player's
 * GetHit, and the flash lights the edge on the attacker's side and fades it out over the following
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Animal.h"
#include "game/core/IDamagable.h"
#include "game/core/Player.h"
#include "game/ui/HitFlash.h"
#include "game/ui/UiKit.h"

using namespace Fernwick;
using engine::Vec3;
using Game::HitFlash;

namespace {
// Step length in seconds.
constexpr float kDt = 1.0f / 60.0f;

// Something that bites from where it stands.
struct Biter : Game::IDamagable {
    // Owned by the engine and null until the test assigns it, which has to happen before the first
    // hit asks for a position.
    engine::Transform* at = nullptr;
    void GetHit(IDamagable*, float) override {}
    engine::Transform& Position() override { return *at; }
    bool IsDead() const override { return false; }
};
} // namespace

// The offset is split along the view's forward and right axes, and the larger part picks the edge:
// {4, 0, 1} is 4 right against 1 ahead, so Right. Height is ignored, and a source straight above,
// with both parts 0, falls back to Front.
TEST(HitFlash, TheEdgeFacesWhereTheHitCameFromAsTheViewSeesIt) {
    const Vec3 fwd{0, 0, 1}, right{1, 0, 0};
    struct Case {
        Vec3 from;
        HitFlash::Edge edge;
    } cases[] = {{{0, 0, 5}, HitFlash::Front},  {{4, 0, 1}, HitFlash::Right}, {{0.5f, 3, -6}, HitFlash::Behind},
                 {{-3, -1, 2}, HitFlash::Left}, {{0, 2, 0}, HitFlash::Front}};
    for (const Case& c : cases) EXPECT_EQ(HitFlash::EdgeFor({0, 0, 0}, c.from, fwd, right), c.edge);
    // A view turned to look along +x: what was on its right is now behind it.
    EXPECT_EQ(HitFlash::EdgeFor({0, 0, 0}, {-4, 0, 0}, right, {0, 0, -1}), HitFlash::Behind);
}

TEST(HitFlash, ABiteOnTheDeerLightsOneEdgeThatFadesAway) {
    engine::Engine eng;
    HitFlash* flash = nullptr;
    Game::Player* deer = nullptr;
    Biter fox;
    {
        engine::Engine::BuildScope scope(eng);
        auto* d = eng.CreateGameObject("Deer");
        d->AddComponent<Game::Animal>();
        deer = d->AddComponent<Game::Player>();
        auto* f = eng.CreateGameObject("Fox");
        // From a deer at the origin this is 3 to the right and 0.5 ahead, so Right must win.
        f->transform().SetPosition({3, 0, 0.5f});
        fox.at = &f->transform();
        auto* canvas = Menu::UiKit::Canvas(eng, "MainCanvas");
        flash = Game::BuildHitFlash(canvas->transform(), *deer);
    }
    eng.Step(kDt);
    for (auto* e : flash->edges) EXPECT_FALSE(e->gameObject().activeSelf());
    deer->GetHit(&fox, 1);
    eng.Step(kDt);
    EXPECT_TRUE(flash->edges[HitFlash::Right]->gameObject().activeSelf()) << "no camera: the deer's own view";
    EXPECT_FALSE(flash->edges[HitFlash::Left]->gameObject().activeSelf());
    const float first = flash->edges[HitFlash::Right]->color().a;
    EXPECT_GT(first, 0.3f);
    eng.StepFrames(10, kDt);
    EXPECT_LT(flash->edges[HitFlash::Right]->color().a, first);
    // Fifty frames after the first reading, about 0.83 s, the edge is switched off and not merely
    // transparent.
    eng.StepFrames(40, kDt);
    EXPECT_FALSE(flash->edges[HitFlash::Right]->gameObject().activeSelf());
    // Hurting itself (a fall) shows nothing: there is no side to point at.
    deer->GetHit(deer, 1);
    eng.Step(kDt);
    for (auto* e : flash->edges) EXPECT_FALSE(e->gameObject().activeSelf());
}
