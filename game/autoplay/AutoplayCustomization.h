#pragma once
// The scripted player's dealings with its looks: on a first launch it names the deer and
// picks a sex; later, now and then, it opens the customization menu, flips to the cheapest
// item it can afford, buys it (which equips it) and closes the menu again. One click per call.
#include <cstdint>
#include <string>

#include "engine/core/Random.h"

namespace Fernwick::Game {

class Autoplay;

class AutoplayCustomization {
public:
    explicit AutoplayCustomization(uint64_t seed = 1) : rng_(seed * 31 + 7) {}

    // The first-launch menu, when it shows (every frame). True when it acted.
    bool FirstLaunchStep(Autoplay& autoplay);
    // A shopping decision (one click). True when it acted.
    bool Step(Autoplay& autoplay);

private:
    bool FirstLaunch(Autoplay& autoplay);
    bool Shop(Autoplay& autoplay);

    engine::RandomSource rng_;
    // The row being bought in ("" = not shopping) and the item's index in its list.
    std::string row_;
    int target_ = -1;
    float nextShop_ = 45;
};

} // namespace Fernwick::Game
