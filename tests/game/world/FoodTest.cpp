/*
 * Checks how the deer finds, eats and stores food, from plants and from the bodies of killed
 * animals. Food in reach goes into a list on the food component, which also shows or hides the two
 * buttons. Tests place a plant or a wolf at the deer, step a few frames so the contact is noticed,
 * then press a button or call the component, and compare health, experience, stored food and what
 * is left standing.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/Animal.h"
#include "game/world/Eatable.h"
#include "game/world/EatableBot.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Game::test::kDt;
using engine::Vec3;

namespace {

struct Food : test::World {
    engine::Button* eatBtn = nullptr;
    engine::Button* takeBtn = nullptr;
    void SetUp() override {
        Build(true);
        eatBtn = eng.CreateGameObject("EatButton")->AddComponent<engine::Button>();
        takeBtn = eng.CreateGameObject("TakeButton")->AddComponent<engine::Button>();
        food->eatFoodBtn = eatBtn;
        food->pickUpFoodBtn = takeBtn;
        eng.Step(kDt);
        // Starts below full health so that a meal shows: eating adds 10 and gives 50.
        deer.player->SetHealth(40);
    }
    // Pressed buttons are kept outside the fixture's world, so the Jump held by one test would
    // carry over into the next.
    void TearDown() override { engine::Input::ReleaseAll(); }
    // True only when both are visible, so a false result says that at least one is hidden, not
    // that both are.
    bool ButtonsShown() const {
        return eatBtn->gameObject().activeSelf() && takeBtn->gameObject().activeSelf();
    }
    int Xp() const { return data->skillData->GetPlayerStats()->CurrentXp(); }
};

} // namespace

TEST_F(Food, TheDeerEatsTheAnimalItKilledWhileStandingAtIt) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 1.5f), animals);
    eng.StepFrames(3, kDt);
    EXPECT_FALSE(food->HasFood()) << "a living animal is no food";
    EXPECT_FALSE(ButtonsShown());

    bot->GetHit(deer.player, 100);
    // No frame is stepped after the hit: the wolf already stood at the deer, and its death alone
    // must turn it into food.
    EXPECT_TRUE(food->HasFood()) << "food at once when it dies at the deer";
    EXPECT_TRUE(ButtonsShown());

    const int xpBefore = Xp();
    eatBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(deer.player->Health(), 50);
    EXPECT_EQ(Xp() - xpBefore, 2);
    EXPECT_FALSE(bot->gameObject().activeSelf()) << "the body goes back before its 20 s";
    EXPECT_FALSE(food->HasFood());
    EXPECT_FALSE(ButtonsShown());
}

TEST_F(Food, WalkingAwayFromABodyHidesTheButtonsAndComingBackShowsThem) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 1.5f), animals);
    eng.StepFrames(2, kDt);
    bot->GetHit(deer.player, 100);
    ASSERT_TRUE(ButtonsShown());
    // At 30 m the body is out of reach, and the frames after the move let the contact end before
    // the buttons are read.
    deer.root->transform().SetPosition({30, 0, 0});
    eng.StepFrames(3, kDt);
    EXPECT_FALSE(ButtonsShown());
    deer.root->transform().SetPosition(bot->transform().position());
    eng.StepFrames(3, kDt);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(Food, ABodyTakenBackWhileTheDeerStandsAtItLeavesTheList) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 1.5f), animals);
    eng.StepFrames(2, kDt);
    bot->GetHit(deer.player, 100);
    ASSERT_TRUE(food->HasFood());
    // Half a second past the 20 s that a body lies before it is taken back.
    Steps(20.5f);
    EXPECT_FALSE(bot->gameObject().activeSelf());
    EXPECT_FALSE(food->HasFood());
    EXPECT_FALSE(ButtonsShown());
}

TEST_F(Food, PickingUpStoresOneToThreeUnitsByTheHunterChance) {
    struct Case {
        float chance;
        int gain;
    };
    for (Case c : {Case{0.0f, 1}, Case{2.5f, 3}}) {
        // Captures the case by value, because the function stays in the component after this pass
        // and its loop variable are gone.
        food->hunterChanceToGetMoreFood = [c] { return c.chance; };
        auto* plant = Place<Eatable>("PlantFern", deer.root->transform().position(), plants);
        eng.StepFrames(2, kDt);
        ASSERT_TRUE(food->HasFood());
        // Measured anew in each pass, as the unit stored in the first is still there in the
        // second.
        const int before = data->moneyData->Food();
        takeBtn->onClick.Invoke();
        EXPECT_EQ(data->moneyData->Food() - before, c.gain) << "chance " << c.chance;
        EXPECT_FALSE(ButtonsShown());
        // The plant goes once the eating action has begun.
        EXPECT_TRUE(eng.StepUntil([&] { return !plant->gameObject().activeSelf(); }, 30, kDt));
        eng.StepFrames(120, kDt);  // let the eating action end
    }
}

// The plant gets two frames to enter the list before the wolf is even placed, which fixes the
// order as plant, then body. One meal must take the front entry and leave the body as the new
// front.
TEST_F(Food, TheFoodFoundFirstIsEatenFirst) {
    auto* plant = Place<Eatable>("PlantFern", Vec3(0, 0, 0), plants);
    eng.StepFrames(2, kDt);
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 1.0f), animals);
    eng.StepFrames(2, kDt);
    bot->GetHit(deer.player, 100);
    ASSERT_EQ(food->eatables.size(), 2u);
    food->EatFood();
    EXPECT_TRUE(bot->gameObject().activeSelf()) << "the body waits its turn";
    ASSERT_EQ(food->eatables.size(), 1u);
    // The list holds interface pointers, so the body's pointer is converted to the same type
    // before comparing.
    EXPECT_EQ(food->eatables.front(), static_cast<IEatable*>(bot->eatableBot));
    EXPECT_TRUE(eng.StepUntil([&] { return !plant->gameObject().activeSelf(); }, 30, kDt));
}

// Waits for the jump state itself, up to 30 frames, since the button press alone does not mean the
// deer is in the air. Health must rise although the plant is still active ten frames later.
TEST_F(Food, EatingWhileJumpingLeavesThePlantStanding) {
    auto* plant = Place<Eatable>("PlantFern", Vec3(0, 0, 0), plants);
    eng.StepFrames(2, kDt);
    engine::Input::PressButton("Jump");
    ASSERT_TRUE(eng.StepUntil([&] { return deer.animal->CurrentAnimState().IsTag(deer.animal->jumpTag); }, 30, kDt));
    const float health = deer.player->Health();
    food->EatFood();
    eng.StepFrames(10, kDt);
    EXPECT_TRUE(plant->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(deer.player->Health(), health + 10) << "the deer still gets the meal";
}

TEST_F(Food, PressingWithNothingInReachDoesNothing) {
    const int foodBefore = data->moneyData->Food();
    const float health = deer.player->Health();
    food->EatFood();
    food->PickUpFood();
    EXPECT_EQ(data->moneyData->Food(), foodBefore);
    EXPECT_FLOAT_EQ(deer.player->Health(), health);
}
