#include "game/autoplay/AutoplayPinball.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/Controls.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/pinball/GameManager.h"
#include "game/minigames/pinball/TargetPoint.h"

namespace Fernwick::Game {

namespace P = Data::Levels::MiniGamePinball;
using engine::Vec2;

namespace {

constexpr float kHoldSeconds = 0.22f;
constexpr float kRestSeconds = 0.12f;
constexpr float kBallRadius = 0.22f;
// Flip timings tried: how early, in seconds of the ball's approach, the flip goes.
constexpr int kLeads = 7;
constexpr float kLeadStep = 0.02f;
constexpr int kMaxSpots = 8;
// A shot is followed this long, or until the ball is back at the flippers.
constexpr float kShotSeconds = 2.5f;
constexpr float kFlipperZoneTop = 2.3f;
constexpr float kCentreX = 0;  // the drain's middle, between the tips

// What the hands have learnt on this table: for each flipper and timing, how often a shot
// passed over each target spot.
struct Memory {
    int shots[2][kLeads] = {};
    int passes[2][kLeads][kMaxSpots] = {};
};

struct Shot {
    engine::WeakRef<engine::GameObject> ball;
    int side = 0, lead = 0;
    float t = 0;
    unsigned passed = 0;
};

struct Hand {
    const char* button;
    int side;
    bool held = false;
    float since = 0;  // seconds in the current state
    int lead = 3;     // the timing of the next shot
    engine::WeakRef<engine::GameObject> aimedAt;  // the gold the lead was chosen for
};

struct Hands {
    engine::WeakRef<P::GameManager> game;
    Hand left{Controls::FLIPPER_LEFT, 0}, right{Controls::FLIPPER_RIGHT, 1};
    Memory memory;
    std::vector<Shot> shots;
};

Hands& State() {
    static Hands hands;
    return hands;
}

void Set(Hand& h, bool held) {
    if (held == h.held) return;
    h.held = held;
    h.since = 0;
    if (held) engine::Input::PressButton(h.button);
    else engine::Input::ReleaseButton(h.button);
}

// The flipper as a line: its hinge, the unit direction to its tip, its length, and the unit
// normal on the playfield side.
struct Line {
    Vec2 pivot, along, up;
    float length = 0, half = 0;
};

Line LineOf(const engine::GameObject& flipper) {
    Line l;
    auto* box = flipper.GetComponent<engine::BoxCollider2D>();
    engine::Vec3 p = flipper.transform().position();
    l.pivot = {p.x, p.y};
    if (!box) return l;
    engine::Vec3 c = flipper.transform().TransformPoint(engine::Vec3(box->offset, 0));
    Vec2 toCentre = Vec2(c.x, c.y) - l.pivot;
    l.length = 2 * glm::length(toCentre);
    l.half = box->size.y / 2;
    l.along = l.length > 0 ? toCentre / (l.length / 2) : Vec2(1, 0);
    l.up = {-l.along.y, l.along.x};
    if (l.up.y < 0) l.up = -l.up;
    return l;
}

// Whether a ball is where a flip now would meet it, `lead` seconds early (the timing picks
// where on the flipper the ball is struck, and so where it goes). A ball falling onto the
// tips is left to bounce off them: a flip would swing a tip away and open the drain under it.
bool InReach(const Line& l, Vec2 ball, Vec2 velocity, float lead) {
    Vec2 rel = ball - l.pivot;
    float s = glm::dot(rel, l.along), h = glm::dot(rel, l.up) - l.half - kBallRadius;
    bool slow = glm::length(velocity) < 2.5f;
    // A slow ball may sit on both tips at once, past either one's end: only the flipper on
    // its side flips, pushing it over to the other (both at once would drop it between them).
    if (s < 0.15f || s > l.length + (slow ? 0.3f : 0.1f)) return false;
    if (s > l.length && (ball.x - kCentreX) * (l.pivot.x - kCentreX) < 0) return false;
    if (!slow && (s > l.length - 0.2f || (std::abs(ball.x - kCentreX) < 0.45f && velocity.y < -6))) return false;
    float approach = std::max(0.0f, -glm::dot(velocity, l.up));
    return h > -kBallRadius && h < 0.1f + approach * lead;
}

int SpotIndex(const P::GameManager& game, const engine::GameObject* point) {
    if (!game.targetPointManager || !point) return -1;
    int i = point->transform().GetSiblingIndex();
    return i < kMaxSpots ? i : -1;
}

// The timing that has sent the ball over the gold's spot most often from this flipper; a
// timing not tried yet is worth a try. Ties go to a random one.
int ChooseLead(const Memory& m, int side, int spot) {
    float best = -1;
    int pick = 0, ties = 0;
    for (int lead = 0; lead < kLeads; ++lead) {
        int n = m.shots[side][lead];
        float score = n == 0 ? 0.6f : (m.passes[side][lead][std::max(spot, 0)] + 0.3f) / (n + 1.0f);
        if (spot < 0) score = 0;
        if (score > best + 1e-6f) {
            best = score;
            pick = lead;
            ties = 1;
        } else if (std::abs(score - best) <= 1e-6f && engine::Random::Range(0, ++ties) == 0) {
            pick = lead;
        }
    }
    return pick;
}

void FollowShots(Hands& hands, const P::GameManager& game) {
    float dt = engine::Time::deltaTime();
    std::erase_if(hands.shots, [&](Shot& shot) {
        engine::GameObject* ball = shot.ball.Get();
        if (!ball) return true;
        shot.t += dt;
        engine::Vec3 p = ball->transform().position();
        if (game.targetPointManager)
            for (engine::Transform* child : game.targetPointManager->transform().children()) {
                int i = child->GetSiblingIndex();
                auto* point = child->gameObject().GetComponent<P::TargetPoint>();
                if (!point || i >= kMaxSpots) continue;
                if (glm::length(Vec2(p.x, p.y) - point->spot) < point->radius + kBallRadius) shot.passed |= 1u << i;
            }
        bool back = shot.t > 0.5f && p.y < kFlipperZoneTop;
        if (shot.t < kShotSeconds && !back) return false;
        ++hands.memory.shots[shot.side][shot.lead];
        for (int i = 0; i < kMaxSpots; ++i)
            if (shot.passed & (1u << i)) ++hands.memory.passes[shot.side][shot.lead][i];
        return true;
    });
}

void Drive(Hands& hands, Hand& hand, const Line& line, const P::GameManager& game) {
    hand.since += engine::Time::deltaTime();
    engine::GameObject* gold = game.currentTarget.Get();
    if (!hand.held && hand.aimedAt.Get() != gold) {
        hand.lead = ChooseLead(hands.memory, hand.side, SpotIndex(game, game.currentTargetPoint.Get()));
        hand.aimedAt = gold;
    }
    engine::GameObject* struck = nullptr;
    for (const auto& ref : game.listBall) {
        engine::GameObject* ball = ref.Get();
        auto* body = ball ? ball->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (body && InReach(line, body->position(), body->velocity(), hand.lead * kLeadStep)) struck = ball;
    }
    // Let go after each flip even with the ball still there: held up, the flipper cradles
    // the ball at its hinge for ever; let down, it rolls back into reach.
    if (hand.held) {
        if (hand.since >= kHoldSeconds) Set(hand, false);
    } else if (struck && hand.since >= kRestSeconds) {
        Set(hand, true);
        hands.shots.push_back({struck, hand.side, hand.lead, 0, 0});
        hand.aimedAt = nullptr;  // the next shot chooses again
    }
}

} // namespace

bool AutoplayPinball::Play(Data::Levels::MiniGameController& controller) {
    auto* game = dynamic_cast<P::GameManager*>(controller.miniGameLogic);
    if (!game) return false;
    Hands& hands = State();
    if (hands.game.Get() != game) {
        // A new table: what was learnt on another one does not carry over.
        LetGo();
        hands.game = game;
        hands.memory = {};
        hands.shots.clear();
    }
    if (!game->leftFlipper || !game->rightFlipper || game->gameOver) {
        LetGo();
        return true;
    }
    FollowShots(hands, *game);
    Drive(hands, hands.left, LineOf(*game->leftFlipper), *game);
    Drive(hands, hands.right, LineOf(*game->rightFlipper), *game);
    return true;
}

void AutoplayPinball::LetGo() {
    Hands& hands = State();
    Set(hands.left, false);
    Set(hands.right, false);
}

} // namespace Fernwick::Game
