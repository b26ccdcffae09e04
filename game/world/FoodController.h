#pragma once
// Keeps the food within the deer's reach, in the order it was found, and drives the eat and
// pick-up buttons: both are shown while anything is in reach. EatFood and PickUpFood are
// what the buttons call; the autoplay and tests call them the same way.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
namespace Fernwick::Data {
class MoneyData;
}

namespace Fernwick::Game {

class IEatable;
class Player;

class FoodController : public engine::Component {
public:
    // Health and experience the deer gets for eating one thing.
    static constexpr float EAT_HEALTH = 10;
    static constexpr int EAT_XP = 2;
    static constexpr const char* EAT_SND = "eat";

    // Scene data.
    engine::Button* pickUpFoodBtn = nullptr;
    engine::Button* eatFoodBtn = nullptr;
    Player* player = nullptr;  // the hub's player when left empty
    // The stat calculator's currentHunterChanceToGetMoreFood (0: never extra food); the
    // scene assembly points this at the deer's stats.
    std::function<float()> hunterChanceToGetMoreFood;

    std::vector<IEatable*> eatables;
    Data::MoneyData* moneyData = nullptr;

    // The scene's controller, or null (also once it has been destroyed).
    static FoodController* Current();

    void FoodFound(IEatable* eatable);
    void FoodLost(IEatable* eatable);
    bool HasFood() const { return !eatables.empty(); }

    void EatFood();
    void PickUpFood();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshButtons();
    // Takes the first thing in reach, eats it and unlists it; false with nothing in reach.
    bool ConsumeFirst();
    Player* ThePlayer() const;
};

} // namespace Fernwick::Game
