#include "game/autoplay/Autoplay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraUtil.h"
#include "game/core/GameState.h"
#include "game/core/IDamagable.h"
#include "game/core/Player.h"
#include "game/scenes/WorldLayout.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

Autoplay* Autoplay::Install(engine::Engine& eng, uint64_t seed) {
    engine::GameObject* go = eng.CreateGameObject("Autoplay");
    eng.DontDestroyOnLoad(go);
    auto* a = go->AddComponent<Autoplay>();
    a->seed = seed;
    a->rng_.Seed(seed * 7919 + 17);
    return a;
}

engine::Button* Autoplay::FindButton(const std::string& name) {
    engine::GameObject* go = engine::Engine::Current().Find(name);
    if (!go) return nullptr;
    auto* b = go->GetComponent<engine::Button>();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

bool Autoplay::Click(const std::string& buttonName) {
    engine::Button* b = FindButton(buttonName);
    if (!b) return false;
    auto* rt = b->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::Rect r = rt->screenRect();
    engine::EventSystem::Get().ClickAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    ++stats_.clicks;
    return true;
}

void Autoplay::StopMoving() {
    engine::Input::SetVirtualAxis("Horizontal", 0);
    engine::Input::SetVirtualAxis("Vertical", 0);
    engine::Input::ReleaseButton("Sprint");
}

void Autoplay::Bite(bool on) {
    if (on == biting_) return;
    biting_ = on;
    if (on) {
        engine::Input::PressButton("Fire1");
        ++stats_.bites;
    } else {
        engine::Input::ReleaseButton("Fire1");
    }
}

void Autoplay::SteerTowards(const Vec3& target, bool sprint) {
    Player* player = GameState::instance ? GameState::instance->player : nullptr;
    if (!player) return;
    Vec3 to = target - player->transform().position();
    to.y = 0;
    if (glm::length(to) < 0.3f) {
        StopMoving();
        return;
    }
    to = math::Normalized(to);
    // The deer moves relative to the camera: turn the wanted direction into stick values.
    Vec3 fwd = math::Forward(), right = math::Right();
    if (engine::Transform* cam = MainCameraTransform()) {
        fwd = cam->forward();
        right = cam->right();
    }
    fwd.y = 0;
    right.y = 0;
    fwd = math::Normalized(fwd);
    right = math::Normalized(right);
    float v = glm::dot(to, fwd), h = glm::dot(to, right);
    // Past the handler's dead zone, so small corrections still steer.
    if (std::abs(h) > 0.02f) h += h > 0 ? 0.2f : -0.2f;
    engine::Input::SetVirtualAxis("Horizontal", math::Clamp(h, -1, 1));
    engine::Input::SetVirtualAxis("Vertical", math::Clamp(v, -1, 1));
    if (sprint && player->Energy() > 4) engine::Input::PressButton("Sprint");
    else engine::Input::ReleaseButton("Sprint");
}

bool Autoplay::HandleWindows() {
    // Whatever window waits for a decision gets its natural answer.
    static const char* kButtons[] = {"PlayButton",        "LevelEndContinueButton", "QuestAcceptButton",
                                     "GameOverRestartButton", "LevelUpCloseButton",  "MessageCloseButton",
                                     "QuestLoseRetryButton",  "CloseSettings"};
    for (const char* name : kButtons)
        if (Click(name)) return true;
    return false;
}

void Autoplay::Update() {
    ++frames_;
    // A person needs a moment to read; one decision every few frames keeps clicks apart.
    if (frames_ % 20 == 0 && HandleWindows()) {
        StopMoving();
        Bite(false);
        return;
    }
    Player* player = GameState::instance ? GameState::instance->player : nullptr;
    if (player && player->isActiveAndEnabled()) PlayWorld(*player);
}

void Autoplay::PlayWorld(Player& player) {
    float now = engine::Time::time();
    Vec3 pos = player.transform().position();
    if (now >= roamUntil_ || glm::length(Vec3(roamTarget_.x - pos.x, 0, roamTarget_.z - pos.z)) < 3) {
        float a = rng_.Range(0.0f, 2 * math::kPi);
        float d = rng_.Range(20.0f, 60.0f);
        roamTarget_ = pos + Vec3(std::cos(a) * d, 0, std::sin(a) * d);
        float lim = WorldLayout::kHalf - 30;
        roamTarget_.x = math::Clamp(roamTarget_.x, -lim, lim);
        roamTarget_.z = math::Clamp(roamTarget_.z, -lim, lim);
        roamUntil_ = now + 20;
    }
    // Bite whatever damagable thing stands right in front.
    bool target = false;
    for (auto* d : engine::Engine::Current().FindObjectsOfType<IDamagable>()) {
        if (d == static_cast<IDamagable*>(&player) || d->IsDead()) continue;
        Vec3 p = d->Position().position();
        Vec3 to = p - pos;
        to.y = 0;
        float dist = glm::length(to);
        if (dist < 12) {
            target = true;
            SteerTowards(p, false);
            Bite(dist < 2.5f && (frames_ / 30) % 2 == 0);
            break;
        }
    }
    if (!target) {
        Bite(false);
        SteerTowards(roamTarget_, player.Energy() > 10);
    }
    lastHealth_ = player.Health();
}

} // namespace Fernwick::Game
