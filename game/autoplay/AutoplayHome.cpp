/*
 * Steers the deer through one errand at home: in by the door, to the spot of the cheapest unbuilt
 * improvement, a press on the buy button, and out by the exit. Step chooses the half of the errand
 * by whether the home scene is loaded, and InHome then holds the steering for as long as the deer
 * is inside. Progress is read afresh from the home data and the money on each call, so only the
 * trip and click times are kept between frames.
 */
#include "game/autoplay/AutoplayHome.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Game {
namespace {

constexpr float kTripLimit = 90;      // s: a trip that takes longer is given up
constexpr float kTripCooldown = 120;  // s between trips

float Flat(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The cheapest improvement not built yet, or none.
const Data::Home::HomeData::Improvement* Cheapest() {
    auto* root = Data::GameData::Instance();
    if (!root || !root->homeData) return nullptr;
    const Data::Home::HomeData::Improvement* best = nullptr;
    // The strict comparison keeps the earlier of two equal prices, so the deer does not waver
    // between two spots.
    for (const auto& i : root->homeData->improvements)
        if (!i.bought && (!best || i.price < best->price)) best = &i;
    return best;
}

bool Affordable(const Data::Home::HomeData::Improvement* i) {
    auto* root = Data::GameData::Instance();
    return i && root && root->moneyData && root->moneyData->Money() >= i->price;
}

} // namespace

bool AutoplayHome::Saving() const {
    auto* root = Data::GameData::Instance();
    if (!root || !root->homeData || !root->upgradeData || !Cheapest()) return false;
    // With nothing built, one upgrade level is enough to start saving; after one improvement it
    // takes 3, after two 5.
    int levels = 0, built = 0;
    for (const auto& u : root->upgradeData->elements) levels += u.CurrentUpgradeLevel();
    for (const auto& i : root->homeData->improvements) built += i.bought ? 1 : 0;
    // Two upgrade levels for every improvement after the first one: both keep growing.
    return levels >= 2 * built + 1;
}

bool AutoplayHome::Step(Autoplay& bot, const Player& player, float now) {
    const engine::Vec3 pos = player.transform().position();
    if (engine::Engine::Current().GetScene(Data::Home::HOME_SCENE)) return InHome(bot, pos, now);
    tripStarted_ = -1;
    if (now < nextTrip_ || !Saving() || !Affordable(Cheapest())) return false;
    engine::GameObject* door = engine::Engine::Current().Find("HomeEntrance");
    if (!door) return false;
    if (tripStarted_ < 0) tripStarted_ = now;
    bot.SteerTowards(door->transform().position(), Flat(door->transform().position(), pos) > 12);
    return true;
}

bool AutoplayHome::InHome(Autoplay& bot, const engine::Vec3& pos, float now) {
    engine::Engine& eng = engine::Engine::Current();
    if (tripStarted_ < 0) tripStarted_ = now;
    if (now >= nextClick_ && eng.Find("HomeTutorMessage") && bot.Click("HomeTutorClose")) {
        nextClick_ = now + 0.5f;
        return true;
    }
    // Once an improvement is bought this yields the next one, so a deer with coins left goes on
    // from spot to spot until the money or the time limit runs out.
    const auto* wanted = Cheapest();
    engine::GameObject* spot =
        wanted && Affordable(wanted) && now - tripStarted_ < kTripLimit ? eng.Find("Spot_" + wanted->name) : nullptr;
    if (spot) {
        const engine::Vec3 at = spot->transform().position();
        if (Flat(at, pos) > 0.6f) {
            bot.SteerTowards(at, false);
        } else {
            bot.StopMoving();
            if (now >= nextClick_ && bot.Click("HomeBuyButton")) nextClick_ = now + 0.5f;
        }
        return true;
    }
    // Built, or nothing to build after all: out through the exit.
    nextTrip_ = now + kTripCooldown;
    // nextTrip_ moves on with each frame spent leaving, so the 120 s count from the last of them:
    // out at 500, the next trip may start at 620.
    if (engine::GameObject* exit = eng.Find("HomeExit")) bot.SteerTowards(exit->transform().position(), false);
    return true;
}

} // namespace Fernwick::Game
