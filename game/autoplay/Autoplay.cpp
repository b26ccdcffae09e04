#include "game/autoplay/Autoplay.h"

#include "game/autoplay/AutoplayFamily.h"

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
#include "game/quests/LevelKill.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGiver.h"
#include "game/world/WorldLayout.h"
#include "game/world/AnimalBot.h"
#include "game/world/Eatable.h"
#include "game/world/CoinItem.h"
#include "game/world/FoodController.h"
#include "game/world/HealthPackItem.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/LevelCollectItems.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelReachPoint.h"
#include "game/quests/LevelScores.h"
#include "game/quests/QuestGUIController.h"
#include "game/data/GameData.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

namespace {
float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Keeps the candidate nearest to `from` on the ground; `best` starts as the search radius.
struct Nearest {
    Vec3 from;
    float best;
    Vec3& target;
    bool found = false;

    void Consider(const Vec3& p) {
        float d = FlatDistance(p, from);
        if (d < best) {
            best = d;
            target = p;
            found = true;
        }
    }
};

// How much health the deer wants before taking on an animal of this kind.
float HealthNeededFor(const std::string& name) {
    if (name.find("Bear") != std::string::npos) return 1e9f;
    if (name.find("Boar") != std::string::npos) return 30;
    if (name.find("Wolf") != std::string::npos) return 12;
    return 4;
}
} // namespace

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
    moving_ = false;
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
    moving_ = true;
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

bool Autoplay::CanDo(const Data::Levels::Level& quest) {
    if (auto* kill = dynamic_cast<const Data::Levels::LevelKill*>(&quest))
        return !kill->needToKillSpecialName || kill->specialName == "Fox" || kill->specialName == "Wolf";
    if (auto* coins = dynamic_cast<const Data::Levels::LevelCollectCoins*>(&quest)) return coins->needCoins <= 25;
    if (auto* scores = dynamic_cast<const Data::Levels::LevelScores*>(&quest)) return scores->needScores <= 600;
    // Items to pick and places to reach have arrow targets to walk to; the time limits of the
    // timed kinds are generous enough for a steady walk.
    return dynamic_cast<const Data::Levels::LevelCollectItems*>(&quest) ||
           dynamic_cast<const Data::Levels::LevelCollectItemsTime*>(&quest) ||
           dynamic_cast<const Data::Levels::LevelReachPoint*>(&quest);
}

bool Autoplay::AnswerOffer() {
    auto* hub = GameState::instance;
    if (!hub || !hub->questController || !hub->questController->questGUI) return false;
    const Data::Levels::Level* offer = hub->questController->questGUI->offeredQuest;
    if (!offer || !FindButton("QuestAcceptButton")) return false;
    if (CanDo(*offer)) return Click("QuestAcceptButton");
    // Not this one: walk off and come back for another offer.
    avoidGiversUntil_ = engine::Time::time() + 10;
    return Click("QuestCancelButton");
}

bool Autoplay::HandleWindows() {
    if (AnswerOffer()) {
        ++stats_.questsTaken;
        return true;
    }
    if (AutoplayFamily::Decide(*this)) return true;
    // Whatever window waits for a decision gets the natural answer a player would give.
    // The hourly prize is taken (and its panel closed) before play starts.
    static const char* kButtons[] = {"FreePrizeClose",    "FreePrizeButton",         "PlayButton",
                                     "WinResumeButton",
                                     "GameOverRestartButton", "QuestLoseContinueButton", "LevelUpCloseButton",
                                     "MessageCloseButton",    "PauseContinueButton",     "CloseSettings"};
    for (const char* name : kButtons)
        if (Click(name)) return true;
    return false;
}

void Autoplay::Update() {
    ++frames_;
    // A person needs a moment to read; one decision every few frames keeps clicks apart.
    if (frames_ % 20 == 0 && (shopStep_ > 0 || engine::Time::time() > nextShop_) && ShopUpgrades()) {
        nextShop_ = engine::Time::time() + (shopStep_ > 0 ? 0 : 20.0f);
        StopMoving();
        Bite(false);
        return;
    }
    if (frames_ % 20 == 0 && HandleWindows()) {
        StopMoving();
        Bite(false);
        return;
    }
    if (engine::Time::timeScale() <= 0) return;
    Player* player = GameState::instance ? GameState::instance->player : nullptr;
    if (player && player->isActiveAndEnabled() && !player->IsDead()) PlayWorld(*player);
}

bool Autoplay::HuntTarget(const Player& player, Vec3& target, bool& inReach, bool onlyAttackers) {
    // Prey: a kill quest's species first, otherwise whatever animal is near (or hunting us).
    std::string wanted;
    auto* hub = GameState::instance;
    if (hub && hub->questController)
        if (auto* kill = dynamic_cast<Data::Levels::LevelKill*>(hub->questController->currentQuest))
            if (kill->needToKillSpecialName) wanted = kill->specialName;
    Vec3 pos = player.transform().position();
    const AnimalBot* best = nullptr;
    float bestScore = 1e9f;
    for (auto* bot : engine::Engine::Current().FindObjectsOfType<AnimalBot>()) {
        if (bot->IsDead()) continue;
        if (player.Health() < HealthNeededFor(bot->name())) continue;
        if (onlyAttackers && !bot->Enemy()) continue;
        float d = FlatDistance(bot->transform().position(), pos);
        bool matches = wanted.empty() || bot->name().find(wanted) != std::string::npos;
        float score = d - (matches ? 0 : -40) - (bot->Enemy() ? 15 : 0);
        if (d < 60 && score < bestScore) {
            best = bot;
            bestScore = score;
        }
    }
    if (!best) return false;
    target = best->transform().position();
    inReach = FlatDistance(target, pos) < 2.6f;
    return true;
}

bool Autoplay::FoodTarget(const Player& player, Vec3& target) {
    Nearest n{player.transform().position(), 45, target};
    for (auto* plant : engine::Engine::Current().FindObjectsOfType<Eatable>()) n.Consider(plant->transform().position());
    return n.found;
}

bool Autoplay::GiverTarget(const Player& player, Vec3& target) {
    auto* hub = GameState::instance;
    if (!hub || !hub->questController || hub->questController->currentQuest) return false;
    if (engine::Time::time() < avoidGiversUntil_) return false;
    Nearest n{player.transform().position(), 1e9f, target};
    for (auto* giver : hub->questController->questGivers)
        if (giver && giver->Active()) n.Consider(giver->transform().position());
    return n.found;
}

bool Autoplay::PickupTarget(const Player& player, Vec3& target, bool wantHealth) {
    Vec3 pos = player.transform().position();
    bool coinQuest = false;
    auto* hub = GameState::instance;
    if (hub && hub->questController)
        coinQuest = dynamic_cast<Data::Levels::LevelCollectCoins*>(hub->questController->currentQuest) != nullptr;
    Nearest n{pos, coinQuest ? 60.0f : 18.0f, target};
    for (auto* coin : engine::Engine::Current().FindObjectsOfType<CoinItem>())
        if (!coin->Used()) n.Consider(coin->transform().position());
    if (wantHealth)
        for (auto* pack : engine::Engine::Current().FindObjectsOfType<HealthPackItem>())
            if (!pack->Used()) n.Consider(pack->transform().position());
    return n.found;
}

bool Autoplay::QuestTarget(const Player& player, Vec3& target) {
    auto* hub = GameState::instance;
    if (!hub || !hub->questController || !hub->questController->currentQuest) return false;
    Nearest n{player.transform().position(), 1e9f, target};
    for (auto* t : engine::Engine::Current().FindObjectsOfType<Data::Levels::IArrowTarget>())
        if (t->IsActive()) n.Consider(t->GetTransform().position());
    return n.found;
}

bool Autoplay::Threat(const Player& player, Vec3& away) {
    Vec3 pos = player.transform().position();
    for (auto* bot : engine::Engine::Current().FindObjectsOfType<AnimalBot>()) {
        if (bot->IsDead() || !bot->Enemy()) continue;
        if (player.Health() >= HealthNeededFor(bot->name())) continue;
        Vec3 from = bot->transform().position();
        if (FlatDistance(from, pos) > 25) continue;
        Vec3 dir = math::Normalized(Vec3(pos.x - from.x, 0, pos.z - from.z));
        away = pos + dir * 20.0f;
        float lim = WorldLayout::kHalf - 40;
        away.x = math::Clamp(away.x, -lim, lim);
        away.z = math::Clamp(away.z, -lim, lim);
        return true;
    }
    return false;
}

bool Autoplay::ShopUpgrades() {
    auto* data = Data::GameData::Instance();
    if (!data || !data->upgradeData || !data->moneyData) return false;
    // One click per decision: open the panel, buy what is affordable, close it again.
    const char* wanted[] = {"powerUpgrName", "lifeUpgradeName", "runnerUpgrName"};
    if (shopStep_ == 0) {
        for (const char* name : wanted) {
            auto* u = data->upgradeData->GetUpgradeByName(name);
            if (u && u->CurrentUpgradeLevel() < u->MaxUpgradeLevel() && data->moneyData->Money() >= u->Price()) {
                if (Click("UpgradesOpenButton")) {
                    shopStep_ = 1;
                    return true;
                }
                return false;
            }
        }
        return false;
    }
    for (const char* name : wanted)
        if (Click(std::string("UpgradeBuyButton_") + name)) return true;
    shopStep_ = 0;
    return Click("UpgradesCloseButton");
}

void Autoplay::Roam(const Vec3& pos, float now) {
    if (now >= roamUntil_ || FlatDistance(roamTarget_, pos) < 3) {
        float a = rng_.Range(0.0f, 2 * math::kPi);
        float d = rng_.Range(20.0f, 60.0f);
        roamTarget_ = pos + Vec3(std::cos(a) * d, 0, std::sin(a) * d);
        float lim = WorldLayout::kHalf - 40;
        roamTarget_.x = math::Clamp(roamTarget_.x, -lim, lim);
        roamTarget_.z = math::Clamp(roamTarget_.z, -lim, lim);
        roamUntil_ = now + 25;
    }
}

bool Autoplay::Unstick(const Vec3& pos, float now) {
    if (now < sidestepUntil_) {
        SteerTowards(sidestepTarget_, false);
        return true;
    }
    if (now - progressCheck_ >= 2.0f) {
        bool stuck = moving_ && FlatDistance(pos, progressPos_) < 1.0f;
        progressPos_ = pos;
        progressCheck_ = now;
        if (stuck) {
            float a = rng_.Range(0.0f, 2 * math::kPi);
            sidestepTarget_ = pos + Vec3(std::cos(a) * 8, 0, std::sin(a) * 8);
            sidestepUntil_ = now + 1.5f;
            Bite(false);
            SteerTowards(sidestepTarget_, false);
            return true;
        }
    }
    return false;
}

void Autoplay::PlayWorld(Player& player) {
    float now = engine::Time::time();
    Vec3 pos = player.transform().position();
    if (Unstick(pos, now)) return;

    // Food in reach: eat it (health and a little experience), as a hungry deer would.
    if (auto* food = FoodController::Current(); food && food->HasFood() && (frames_ % 15 == 0)) {
        if (Click("EatButton")) {
            ++stats_.foodEaten;
            StopMoving();
            Bite(false);
            return;
        }
    }

    bool hurt = player.maxHealth > 0 && player.Health() < player.maxHealth * 0.5f;
    Vec3 target;
    bool inReach = false;
    if (Threat(player, target)) {
        Bite(false);
        SteerTowards(target, true);
    } else if (HuntTarget(player, target, inReach, true) && FlatDistance(target, pos) < 10) {
        // Whatever is biting us and can be beaten is dealt with first.
        SteerTowards(target, false);
        Bite(inReach && (frames_ / 20) % 2 == 0);
    } else if (AutoplayFamily::CandidateTarget(player, target)) {
        // A candidate only stands and waits: safe to walk to even when hurt.
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 12);
    } else if (!hurt && QuestTarget(player, target)) {
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 15);
    } else if (PickupTarget(player, target, hurt)) {
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 12);
    } else if (hurt && FoodTarget(player, target)) {
        Bite(false);
        SteerTowards(target, false);
    } else if (HuntTarget(player, target, inReach)) {
        SteerTowards(target, !inReach && FlatDistance(target, pos) > 10);
        // Press and release so each bite is its own attack.
        Bite(inReach && (frames_ / 20) % 2 == 0);
    } else if (GiverTarget(player, target)) {
        Bite(false);
        SteerTowards(target, true);
    } else if (FoodTarget(player, target) && player.Health() < player.maxHealth) {
        Bite(false);
        SteerTowards(target, false);
    } else {
        Bite(false);
        Roam(pos, now);
        SteerTowards(roamTarget_, player.Energy() > 10);
    }
    lastHealth_ = player.Health();
}

} // namespace Fernwick::Game
