#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayAds.h"

#include "game/autoplay/AutoplayFamily.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Animal.h"
#include "game/core/CameraUtil.h"
#include "game/core/GameState.h"
#include "game/core/IDamagable.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/core/WaterVolume.h"
#include "game/quests/LevelKill.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGiver.h"
#include "game/world/WorldLayout.h"
#include "game/autoplay/AutoplayHunt.h"
#include "game/world/AnimalBot.h"
#include "game/world/Eatable.h"
#include "game/world/CoinItem.h"
#include "game/world/FoodController.h"
#include "game/world/HealthPackItem.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/LevelCollectItems.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelRace.h"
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

// Land the deer can stand on out of the water at (x, z).
bool IsDry(const Vec3& p) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Vec3(p.x, 300, p.z), Vec3(0, -1, 0), hit, 600.0f, Layers::GroundMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    float surface = 0;
    return !WaterVolume::SurfaceAt(hit.point, surface) || hit.point.y > surface + 0.15f;
}

// Metres of water along the straight way from a to b; the sampling stops once more than
// `enough` is found (the way is then too wet to matter).
float WetLength(const Vec3& a, const Vec3& b, float enough = std::numeric_limits<float>::infinity()) {
    float len = FlatDistance(a, b);
    int n = std::max(1, int(len / 4));
    float wet = 0;
    for (int i = 1; i <= n && wet <= enough; ++i)
        if (!IsDry(a + (b - a) * (float(i) / float(n)))) wet += len / float(n);
    return wet;
}

// The nearest dry ground, a few metres inland so the whole body is out.
bool NearestBank(const Vec3& from, Vec3& bank) {
    for (float r = 3; r <= 150; r += 3)
        for (int i = 0; i < 24; ++i) {
            float a = float(i) / 24.0f * 2 * math::kPi;
            Vec3 dir(std::cos(a), 0, std::sin(a));
            if (IsDry(from + dir * r)) {
                bank = from + dir * (r + 4);
                return true;
            }
        }
    return false;
}

Vec3 InsideWorld(Vec3 p) {
    float lim = WorldLayout::kHalf - 40;
    p.x = math::Clamp(p.x, -lim, lim);
    p.z = math::Clamp(p.z, -lim, lim);
    return p;
}

// How much health the deer wants before taking on an animal of this kind.
float HealthNeededFor(const std::string& name) {
    if (name.find("Bear") != std::string::npos) return 1e9f;
    if (name.find("Boar") != std::string::npos) return 30;
    if (name.find("Wolf") != std::string::npos) return 12;
    if (name.find("Elk") != std::string::npos) return 30;
    return 4;
}
} // namespace

Autoplay* Autoplay::Install(engine::Engine& eng, uint64_t seed) {
    engine::GameObject* go = eng.CreateGameObject("Autoplay");
    eng.DontDestroyOnLoad(go);
    auto* a = go->AddComponent<Autoplay>();
    a->seed = seed;
    a->rng_.Seed(seed * 7919 + 17);
    a->customization_ = AutoplayCustomization(seed);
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
    const engine::Vec2 at = rt->screenRect().center();
    // A tap meant for a button that another window covers would press that window instead.
    if (!Reaches(b->gameObject(), at)) return false;
    ClickAtPoint(at);
    return true;
}

bool Autoplay::Reaches(const engine::GameObject& target, engine::Vec2 at) {
    engine::Graphic* top = engine::EventSystem::Get().Raycast(at);
    return top && top->transform().IsChildOf(target.transform());
}

void Autoplay::ClickAtPoint(engine::Vec2 screen) {
    engine::EventSystem::Get().ClickAt(screen);
    ++stats_.clicks;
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

const std::vector<Autoplay::BotView>& Autoplay::Bots() {
    if (botsFrame_ == frames_) return bots_;
    botsFrame_ = frames_;
    bots_.clear();
    for (auto* bot : engine::Engine::Current().FindObjectsOfType<AnimalBot>())
        if (!bot->IsDead()) bots_.push_back({bot, bot->transform().position(), AutoplayHunt::IsAttacker(*bot)});
    return bots_;
}

bool Autoplay::PreyNear(const Vec3& from, const std::string& wanted, float range) {
    if (wanted.empty()) return false;
    for (const BotView& b : Bots())
        if (b.bot->name().find(wanted) != std::string::npos && math::SqrMagnitude(b.at - from) < range * range)
            return true;
    return false;
}

bool Autoplay::CanDo(const Data::Levels::Level& quest) {
    if (AutoplayMiniGames::Knows(quest)) return true;
    if (auto* kill = dynamic_cast<const Data::Levels::LevelKill*>(&quest))
        return !kill->needToKillSpecialName || kill->specialName == "Fox" || kill->specialName == "Wolf";
    if (auto* coins = dynamic_cast<const Data::Levels::LevelCollectCoins*>(&quest)) return coins->needCoins <= 25;
    if (auto* scores = dynamic_cast<const Data::Levels::LevelScores*>(&quest)) return scores->needScores <= 600;
    // Items to pick and places to reach have arrow targets to walk to; the time limits of the
    // timed kinds are generous enough for a steady walk.
    return dynamic_cast<const Data::Levels::LevelCollectItems*>(&quest) ||
           dynamic_cast<const Data::Levels::LevelCollectItemsTime*>(&quest) ||
           dynamic_cast<const Data::Levels::LevelReachPoint*>(&quest) ||
           dynamic_cast<const Data::Levels::LevelRace*>(&quest);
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
    if (AnswerAds(*this)) return true;
    if (AnswerOffer()) {
        ++stats_.questsTaken;
        return true;
    }
    if (family_.Decide(*this)) return true;
    // Whatever window waits for a decision gets the natural answer a player would give.
    // The hourly prize is taken (and its panel closed) before play starts.
    static const char* kButtons[] = {"MapCloseButton",    "FreePrizeClose",    "FreePrizeButton",         "PlayButton",
                                     "WinResumeButton",
                                     "GameOverRestartButton", "QuestLoseContinueButton", "LevelUpCloseButton",
                                     "MessageCloseButton",    "PauseContinueButton",     "CloseSettings"};
    for (const char* name : kButtons)
        if (Click(name)) return true;
    // A look at the world map once the first minute and a half is played (it closes above).
    if (!mapLooked_ && GameState::instance && engine::Time::timeSinceLevelLoad() > 90 && Click("MapButton")) {
        mapLooked_ = true;
        engine::Log::Info("Autoplay: a look at the world map");
        return true;
    }
    return false;
}

void Autoplay::Update() {
    ++frames_;
    if (customization_.FirstLaunchStep(*this)) return;
    if (engine::Time::timeScale() > 0 && miniGames_.Play(*this)) return;
    if (tutorial_.Step(*this)) {
        // Once: after that the stick drives the axes.
        if (moving_) StopMoving();
        Bite(false);
        return;
    }
    // A person needs a moment to read; one decision every few frames keeps clicks apart.
    // A visit to the looks menu, once begun, goes on before anything else.
    if (frames_ % 20 == 0 && customization_.Step(*this)) {
        StopMoving();
        Bite(false);
        return;
    }
    // A window that stopped the game is answered before anything else.
    bool paused = engine::Time::timeScale() <= 0;
    if (frames_ % 20 == 0 && (!paused || shopStep_ > 0) &&
        (shopStep_ > 0 || (engine::Time::time() > nextShop_ && !home_.Saving())) && ShopUpgrades()) {
        nextShop_ = engine::Time::time() + (shopStep_ > 0 ? 0 : 20.0f);
        StopMoving();
        Bite(false);
        return;
    }
    // Windows that wait for a decision first; the achievements only when nothing else asks.
    if (frames_ % 20 == 0 && (AbandonLevel() || HandleWindows() || ClaimAchievements())) {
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
    const std::string wanted = AutoplayHunt::WantedPrey();
    Vec3 pos = player.transform().position();
    const AnimalBot* best = nullptr;
    Vec3 bestAt{0};
    float bestScore = 1e9f;
    for (const BotView& b : Bots()) {
        const AnimalBot* bot = b.bot;
        if (onlyAttackers && !b.attacker) continue;
        if (player.Health() < HealthNeededFor(bot->name())) continue;
        // One sunk to the bed of a pool is out of the bite's reach from the surface.
        if (std::abs(b.at.y - pos.y) > 2.5f) continue;
        float d = FlatDistance(b.at, pos);
        bool matches = wanted.empty() || bot->name().find(wanted) != std::string::npos;
        if (!AutoplayHunt::WorthHunting(*bot, d, !wanted.empty() && matches)) continue;
        float score = d - (matches ? 0 : -40) + AutoplayHunt::HuntBias(*bot);
        if (d < 60 && score < bestScore) {
            best = bot;
            bestAt = b.at;
            bestScore = score;
        }
    }
    if (!best) return false;
    target = bestAt;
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
    float now = engine::Time::time();
    if (now < ignoreAimsUntil_) return false;
    // Where the arrow points, as a player would go; the nearest live target when it shows none.
    if (ArrowTarget(target) && !Skipped(target, now)) return true;
    for (auto* t : engine::Engine::Current().FindObjectsOfType<Data::Levels::IArrowTarget>())
        if (t->IsActive() && !Skipped(t->GetTransform().position(), now)) n.Consider(t->GetTransform().position());
    return n.found;
}

bool Autoplay::QuestlessTooLong(float now) {
    auto* hub = GameState::instance;
    if (!hub || !hub->questController || hub->questController->currentQuest || now < questlessSince_)
        questlessSince_ = now;
    return now - questlessSince_ > kQuestlessLimit;
}

bool Autoplay::Skipped(const Vec3& p, float now) const {
    for (const auto& s : skipped_)
        if (now < s.until && FlatDistance(s.at, p) < 3) return true;
    return false;
}

bool Autoplay::AimWatch::Stalled(float d, const Vec3& target, float now, float patience, float gain) {
    // A new target, or one come back to after doing something else: its clock starts anew.
    if (FlatDistance(target, at) > 2 || now - seen > 2) {
        at = target;
        best = d;
        since = now;
    }
    seen = now;
    if (d < best - gain) {
        best = d;
        since = now;
    }
    return now - since >= patience;
}

bool Autoplay::GiveUpIfStalled(AimWatch& watch, const Vec3& pos, const Vec3& target, float now, float patience,
                               float gain, float skipFor) {
    if (!watch.Stalled(FlatDistance(pos, target), target, now, patience, gain)) return false;
    std::erase_if(skipped_, [now](const Skip& s) { return now >= s.until; });
    skipped_.push_back({target, now + skipFor});
    watch.seen = -1000;
    return true;
}

bool Autoplay::QuestTargetHopeless(const Vec3& pos, const Vec3& target, float now) {
    return GiveUpIfStalled(questAim_, pos, target, now, 40, 2, 90);
}

bool Autoplay::CandidateTarget(const Player& player, Vec3& target, float now) {
    if (!AutoplayFamily::CandidateTarget(player, target) || Skipped(target, now)) return false;
    // One that stands where the deer cannot get (across deep water, up a rock) is left for a
    // while: wandering off lets the spawner hand it back and place another.
    const Vec3 pos = player.transform().position();
    if (!GiveUpIfStalled(candidateAim_, pos, target, now, 8, 1, 60)) return true;
    engine::Log::Info("Autoplay: the mate candidate gets no closer; left alone for a while");
    return false;
}

bool Autoplay::LeaveWater(Player& player, const Vec3& pos, float now) {
    auto* animal = player.GetComponent<Animal>();
    bool swimming = animal && animal->Swim();
    if (!swimming) swimSince_ = -1;
    else if (swimSince_ < 0) swimSince_ = now;
    if (now >= leaveWaterUntil_) {
        if (!swimming || now - swimSince_ < 15) return false;
        // Long in the water with no shore reached: whatever was wanted is out of reach that way.
        leaveWaterUntil_ = now + 40;
        nextBankSearch_ = 0;
        roamUntil_ = 0;
        skipped_.push_back({questAim_.at, now + 60});
    }
    if (!swimming && IsDry(pos)) {
        leaveWaterUntil_ = 0;
        return false;
    }
    if (now >= nextBankSearch_) {
        if (!NearestBank(pos, bank_)) bank_ = InsideWorld(Vec3(0));
        nextBankSearch_ = now + 4;
    }
    Bite(false);
    SteerTowards(bank_, false);
    return true;
}

void Autoplay::WatchProgress(const Player& player, float now) {
    // Anything gained counts: score, coins, experience, a meal, a quest taken.
    uint64_t mark = uint64_t(stats_.foodEaten) * 1000003u + uint64_t(stats_.questsTaken);
    if (auto* hub = GameState::instance) {
        mark = mark * 1000003u + uint64_t(hub->Scores());
        if (auto skills = hub->PlayerSkills()) mark = mark * 1000003u + uint64_t(skills->CurrentXp());
    }
    if (auto* data = Data::GameData::Instance(); data && data->moneyData)
        mark = mark * 1000003u + uint64_t(data->moneyData->Money());
    if (mark != progressMark_) {
        progressMark_ = mark;
        lastProgress_ = now;
        return;
    }
    float quiet = now - lastProgress_;
    if (quiet > 200 && abandonStep_ == 0) {
        // Nothing works here: leave the level through the pause menu and start again.
        abandonStep_ = 1;
        lastProgress_ = now;
        return;
    }
    if (quiet > 75 && now >= ignoreAimsUntil_ + 45) {
        ignoreAimsUntil_ = now + 30;
        ignoreThreatsUntil_ = now + 15;
        roamUntil_ = 0;
        (void)player;
    }
}

bool Autoplay::AbandonLevel() {
    if (abandonStep_ == 1) {
        if (Click("PauseButton")) abandonStep_ = 2;
        else abandonStep_ = 0;
        return true;
    }
    if (abandonStep_ == 2) {
        abandonStep_ = 0;
        return Click("PauseMenuButton");
    }
    return false;
}

bool Autoplay::UnderAttack(const Vec3& pos) {
    for (const BotView& b : Bots())
        if (b.attacker && FlatDistance(b.at, pos) < 10) return true;
    return false;
}

bool Autoplay::Threat(const Player& player, Vec3& away) {
    Vec3 pos = player.transform().position();
    for (const BotView& b : Bots()) {
        if (!b.attacker) continue;
        if (player.Health() >= HealthNeededFor(b.bot->name())) continue;
        Vec3 from = b.at;
        if (FlatDistance(from, pos) > 25) continue;
        Vec3 dir = math::Normalized(Vec3(pos.x - from.x, 0, pos.z - from.z));
        // Straight away unless that is into the water: then the driest way that still leaves
        // (of equals, the one turned furthest left). Straight ahead is scored first: a way
        // turned by |i| scores at most -|i|, so once that cannot beat the best it is not sampled.
        auto end = [&](int i) {
            float a = float(i) * 0.45f;
            Vec3 d(dir.x * std::cos(a) - dir.z * std::sin(a), 0, dir.x * std::sin(a) + dir.z * std::cos(a));
            return InsideWorld(pos + d * 20.0f);
        };
        int bestTurn = 0;
        away = end(0);
        float bestScore = -WetLength(pos, away);
        for (int i = -3; i <= 3; ++i) {
            const float bound = -std::abs(float(i));
            if (i == 0 || bound < bestScore || (bound == bestScore && i > bestTurn)) continue;
            const Vec3 e = end(i);
            // Wetter than this, the way cannot beat the best.
            const float score = bound - WetLength(pos, e, bound - bestScore);
            if (score > bestScore || (score == bestScore && i < bestTurn)) {
                bestScore = score;
                bestTurn = i;
                away = e;
            }
        }
        return true;
    }
    return false;
}

bool Autoplay::ShopUpgrades() {
    auto* data = Data::GameData::Instance();
    if (!data || !data->upgradeData || !data->moneyData) return false;
    // One click per decision: open the panel, buy what is affordable, close it again.
    const char* wanted[] = {"powerUpgrName", "lifeUpgradeName", "runnerUpgrName"};
    auto affordable = [&](const char* name) {
        auto* u = data->upgradeData->GetUpgradeByName(name);
        return u && u->CurrentUpgradeLevel() < u->MaxUpgradeLevel() && data->moneyData->Money() >= u->Price();
    };
    if (shopStep_ == 0) {
        for (const char* name : wanted) {
            if (affordable(name)) {
                if (Click("UpgradesOpenButton")) {
                    shopStep_ = 1;
                    return true;
                }
                return false;
            }
        }
        return false;
    }
    // Only what is affordable now, and a few purchases a visit: a button that takes the click
    // but does not sell must not hold the deer in the shop.
    if (shopStep_++ < 6)
        for (const char* name : wanted)
            if (affordable(name) && Click(std::string("UpgradeBuyButton_") + name)) return true;
    shopStep_ = 0;
    return Click("UpgradesCloseButton");
}

void Autoplay::Roam(const Vec3& pos, float now) {
    if (now >= roamUntil_ || FlatDistance(roamTarget_, pos) < 3) {
        // Somewhere on land that is not across a lake; a few tries, then wherever.
        for (int attempt = 0; attempt < 8; ++attempt) {
            float a = rng_.Range(0.0f, 2 * math::kPi);
            float d = rng_.Range(20.0f, 60.0f);
            roamTarget_ = InsideWorld(pos + Vec3(std::cos(a) * d, 0, std::sin(a) * d));
            if (IsDry(roamTarget_) && WetLength(pos, roamTarget_) < 12) break;
        }
        roamUntil_ = now + 25;
    }
}

void Autoplay::Engage(const Vec3& pos, const Vec3& target, float now) {
    // An animal under the deer's body is out of the bite, which reaches ahead: step back
    // off it first, then turn and bite.
    if (FlatDistance(pos, target) < 1.0f) {
        Vec3 back = pos - target;
        back.y = 0;
        if (glm::length(back) < 1e-3f) back = Vec3(0, 0, 1);
        sidestepTarget_ = pos + math::Normalized(back) * 3.0f;
        sidestepUntil_ = now + 0.7f;
        SteerTowards(sidestepTarget_, false);
        return;
    }
    SteerTowards(target, false);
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
    WatchProgress(player, now);
    const bool questless = QuestlessTooLong(now);
    if (LeaveWater(player, pos, now)) return;
    if (Unstick(pos, now)) return;
    if (RunRace()) return;

    // Food in reach: eat it (health and a little experience), as a hungry deer would.
    // Not with an attacker at its flank: the meal holds the deer still for its bites.
    if (auto* food = FoodController::Current(); food && food->HasFood() && (frames_ % 15 == 0) && !UnderAttack(pos)) {
        if (Click("EatButton")) {
            ++stats_.foodEaten;
            StopMoving();
            Bite(false);
            return;
        }
    }

    // A planting zone shows its button while the deer stands in it.
    if (frames_ % 20 == 10 && Click("QuestPlantButton")) {
        StopMoving();
        return;
    }

    if (!UnderAttack(pos) && home_.Step(*this, player, now)) {
        Bite(false);
        return;
    }

    bool hurt = player.maxHealth > 0 && player.Health() < player.maxHealth * 0.5f;
    Vec3 target;
    bool inReach = false;
    if (now >= ignoreThreatsUntil_ && Threat(player, target)) {
        Bite(false);
        SteerTowards(target, true);
    } else if (HuntTarget(player, target, inReach, true) && FlatDistance(target, pos) < 10) {
        // Whatever is biting us and can be beaten is dealt with first.
        Engage(pos, target, now);
        Bite(inReach && (frames_ / 20) % 2 == 0);
    } else if (CandidateTarget(player, target, now)) {
        // A candidate only stands and waits: safe to walk to even when hurt.
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 12);
    } else if (!hurt && !PreyNear(pos, AutoplayHunt::WantedPrey(), 20) && QuestTarget(player, target) &&
               !QuestTargetHopeless(pos, target, now)) {
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 15);
    } else if (!hurt && questless && GiverTarget(player, target)) {
        // Prey keeps turning up on the way; a player goes for a quest in the end.
        Bite(false);
        SteerTowards(target, true);
    } else if (PickupTarget(player, target, hurt)) {
        Bite(false);
        SteerTowards(target, FlatDistance(target, pos) > 12);
    } else if (hurt && FoodTarget(player, target)) {
        Bite(false);
        SteerTowards(target, false);
    } else if (HuntTarget(player, target, inReach)) {
        if (inReach) Engage(pos, target, now);
        else SteerTowards(target, FlatDistance(target, pos) > 10);
        // Press and release so each bite is its own attack.
        Bite(inReach && (frames_ / 20) % 2 == 0);
    } else if (AutoplayHunt::PropTarget(pos, 15, target)) {
        // A prop on the way is worth a knock: it flies and pays a few points.
        const bool atProp = FlatDistance(target, pos) < 2.2f;
        if (atProp) Engage(pos, target, now);
        else SteerTowards(target, false);
        Bite(atProp && (frames_ / 20) % 2 == 0);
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
