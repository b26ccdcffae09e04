/*
 * Drives the animal and its player through fixed time steps and checks energy, health, steering
 * input and the swim switch. The fixture puts both components on one game object. Tests set values
 * on them, step the engine where time has to pass, then read the result back. The steering test
 * calls the axis shaping directly, while the sprint test builds a second object whose input
 * component reads virtual buttons and axes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/Animal.h"
#include "game/core/AnimalInput.h"
#include "game/core/Player.h"
#include "engine/input/Input.h"

using namespace Fernwick::Game;

namespace {
struct Deer : ::testing::Test {
    engine::Engine eng;
    Animal* animal = nullptr;
    Player* player = nullptr;
    void SetUp() override {
        auto* go = eng.CreateGameObject("Deer");
        animal = go->AddComponent<Animal>();
        player = go->AddComponent<Player>();
    }
};
} // namespace

TEST_F(Deer, SprintDrainsEnergyAndRestRegeneratesItAfterTwoSeconds) {
    player->SetMaxEnergy(20);
    player->SetEnergy(10);
    eng.Step(0.1f);  // Start
    player->lastTimeEnergyUsing = 0;
    for (int i = 0; i < 30; ++i) {
        // The flag is raised again before every step, so the sprint holds for 30 steps of 0.1 s: 3
        // s take the energy from 10 to 7, one unit a second.
        player->speedUpActivated = true;
        eng.Step(0.1f);
    }
    EXPECT_NEAR(player->Energy(), 7.0f, 1e-3f);
    player->speedUpActivated = false;
    eng.StepFrames(19, 0.1f);
    EXPECT_NEAR(player->Energy(), 7.0f, 1e-3f) << "no regeneration during the first 2 s";
    // With the 19 steps before, the rest now lasts 3.0 s, so the gain of about 2.6 comes from
    // roughly the last second.
    eng.StepFrames(11, 0.1f);
    EXPECT_NEAR(player->Energy(), 9.6f, 0.3f);
    eng.StepFrames(100, 0.1f);
    EXPECT_FLOAT_EQ(player->Energy(), 20.0f);
}

TEST_F(Deer, HealthAndEnergyClampAsTheHudExpects) {
    int healthEvents = 0, energyEvents = 0;
    player->HealthChanged.AddCallback([&] { ++healthEvents; });
    player->EnergyChanged.AddCallback([&] { ++energyEvents; });
    player->SetMaxEnergy(20);
    player->SetEnergy(-5);
    EXPECT_EQ(player->Energy(), 0);
    player->SetEnergy(1000);
    EXPECT_EQ(player->Energy(), 20);
    EXPECT_EQ(energyEvents, 2);

    player->SetMaxHealth(40);
    EXPECT_EQ(player->Health(), 40);
    EXPECT_EQ(healthEvents, 0) << "setting the maximum refills silently";
    player->SetHealth(50);
    EXPECT_EQ(player->Health(), 40);
    player->SetHealth(-3);
    EXPECT_EQ(player->Health(), -3) << "no lower clamp";
    EXPECT_TRUE(player->IsDead());
    player->SetHealth(1);
    player->GetHit(nullptr, 2.5f);
    EXPECT_FLOAT_EQ(player->Health(), -1.5f);
    // The four events are the sets to 50, -3 and 1 and then the hit, which takes 1 - 2.5 = -1.5.
    EXPECT_EQ(healthEvents, 4);
}

TEST(AnimalInput, ShapesAxesWithDeadZoneSideSnapAndSteeringCompression) {
    struct Case {
        float h, v, expectH, expectV;
    };
    // With full forward the side axis comes out at 0.6 of the stick, 0.5 giving 0.3. In the last
    // row the weak forward push of 0.3 is dropped beside a side push of 0.9.
    for (Case c : {Case{0.1f, 1, 0, 1}, Case{0.5f, 1, 0.3f, 1}, Case{1.0f, 1, 0.6f, 1}, Case{-1.0f, 1, -0.6f, 1},
                   Case{0.9f, 0.3f, 0.7f, 0}}) {
        float h = c.h, v = c.v;
        AnimalInput::ShapeAxes(h, v);
        EXPECT_NEAR(h, c.expectH, 1e-5f) << c.h << "," << c.v;
        EXPECT_NEAR(v, c.expectV, 1e-5f) << c.h << "," << c.v;
    }
}

TEST_F(Deer, SprintNeedsMoreThanTwoEnergyAndSoftensSteering) {
    // Rows are looked up at creation, so the table is set inside the build.
    auto* go = eng.CreateGameObject("Deer2");
    auto* a2 = go->AddComponent<Animal>();
    auto* p2 = go->AddComponent<Player>();
    AnimalInput* input = nullptr;
    {
        engine::Engine::BuildScope scope(eng);
        input = go->AddComponent<AnimalInput>();
        input->inputs = AnimalInput::DefaultRows();
        input->cameraBaseInput = false;
    }
    p2->SetMaxEnergy(20);
    engine::Input::PressButton("Sprint");
    engine::Input::SetVirtualAxis("Horizontal", 0.8f);  // shaped to 0.6
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    p2->SetEnergy(2.5f);
    eng.Step(0.016f);
    EXPECT_TRUE(a2->Shift);
    EXPECT_TRUE(p2->speedUpActivated);
    EXPECT_NEAR(input->h, 0.6f * 0.9f * 0.6f, 1e-4f);
    // Exactly 2 is the edge: the button is still held, yet the sprint ends.
    p2->SetEnergy(2.0f);
    eng.Step(0.016f);
    EXPECT_FALSE(a2->Shift);
    EXPECT_FALSE(p2->speedUpActivated);
    engine::Input::ReleaseAll();
}

TEST_F(Deer, SwimKostilSwitchesAtOnce) {
    animal->swim = true;
    animal->swimChanged = engine::Time::time();
    animal->SetSwimKostil(false);
    EXPECT_FALSE(animal->Swim());
}
