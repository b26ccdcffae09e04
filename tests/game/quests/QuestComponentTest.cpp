// The quest components in a small world: the deer walks into them and the game state hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "game/core/Layers.h"
#include "game/quests/DefaultArrowTarget.h"
#include "game/quests/LevelCollectItems.h"
#include "game/quests/LevelReachPoint.h"
#include "game/core/AttackTrigger.h"
#include "game/quests/QuestBaloon.h"
#include "game/quests/QuestBotFollower.h"
#include "game/quests/QuestCanvasInstantiate.h"
#include "game/quests/QuestCollectItem.h"
#include "game/quests/QuestDestroyItem.h"
#include "game/quests/QuestDestroyer.h"
#include "game/quests/QuestEnableDisableObj.h"
#include "game/quests/QuestNoSunlight.h"
#include "game/quests/QuestPointReached.h"
#include "game/quests/QuestSteps.h"
#include "game/quests/QuestStepsController.h"
#include "game/quests/RestoreEnergy.h"
#include "game/quests/WalkModifier.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Data::Levels;
using engine::GameObject;
using engine::Vec3;
using QuestTest::kFrame;

namespace {

// The test world's deer with a kinematic body and a collider, standing at the origin, and
// ground under it on the ground layer.
struct ComponentWorld : QuestTest::World {
    // Names reported through ItemCollected, in order and with repeats, so a test can tell one
    // report from two.
    std::vector<std::string> items;
    engine::Rigidbody* deerBody = nullptr;

    ComponentWorld() : World(nullptr, false) {
        GameObject& deer = player->gameObject();
        deerBody = deer.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so that the deer stays where WalkTo puts it.
        deerBody->isKinematic = true;
        deerBody->useGravity = false;
        deerBody->mass = 70;
        auto* body = deer.AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.45f);
        body->SetHeight(1.8f);
        // Half the height, which puts the capsule's foot at height 0, on the ground.
        body->SetCenter({0, 0.9f, 0});
        GameObject* ground = eng.CreateGameObject("Ground");
        ground->SetLayer(Game::Layers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->SetSize({400, 1, 400});
        // The box is 1 high, so this centre puts its top at height 0. It reaches 200 from the
        // origin on each side, and a deer beyond that has nothing under it.
        box->SetCenter({0, -0.5f, 0});
        hub->ItemCollected.AddCallback([this](std::string item) { items.push_back(item); });
        eng.StepFrames(2, kFrame);
    }
    // Makes an object with a trigger sphere centred one unit above its position, level with the
    // deer's body. With the default radius the sphere spans heights 0 to 2.
    GameObject* Zone(const std::string& name, const Vec3& at, float radius = 1) {
        GameObject* go = eng.CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetTrigger(true);
        trigger->SetRadius(radius);
        trigger->SetCenter({0, 1, 0});
        return go;
    }
    // Sets the position at once and then runs four frames for the physics to notice overlaps. The
    // space between is not crossed, so a zone on the way is not entered.
    void WalkTo(const Vec3& at) {
        player->transform().SetPosition(at);
        eng.StepFrames(4, kFrame);
    }
};

// Carries an arrow target as well, because collecting the item is expected to switch that target
// off. Callers run a frame before the deer walks in.
QuestCollectItem* Mushroom(ComponentWorld& w, const Vec3& at) {
    GameObject* go = w.Zone("Mushroom", at);
    go->AddComponent<DefaultArrowTarget>();
    auto* item = go->AddComponent<QuestCollectItem>();
    item->itemName = "mushroom";
    return item;
}

} // namespace

TEST(QuestComponent, CollectedItemIsReportedOnceHiddenAndCountedByTheCollectQuest) {
    ComponentWorld w;
    LevelCollectItems quest;
    quest.itemName = "mushroom";
    quest.needItems = 2;
    quest.Listen(*w.hub);
    QuestCollectItem* item = Mushroom(w, {10, 0, 0});
    w.eng.Step(kFrame);

    // In, out and in again: the second entry would report the item twice if it were still
    // collectable.
    w.WalkTo({10, 0, 0});
    w.WalkTo({0, 0, 0});
    w.WalkTo({10, 0, 0});

    EXPECT_EQ(w.items, std::vector<std::string>{"mushroom"});
    EXPECT_EQ(quest.currentItems, 1);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(item->GetComponent<DefaultArrowTarget>()->IsActive());
    quest.Unlisten();
}

TEST(QuestComponent, CollectQuestIsWonAtTheLastItem) {
    ComponentWorld w;
    LevelCollectItems quest;
    quest.itemName = "mushroom";
    quest.needItems = 2;
    quest.Listen(*w.hub);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    Mushroom(w, {10, 0, 0});
    Mushroom(w, {0, 0, 10});
    w.eng.Step(kFrame);

    // The first of the two needed items brings the count to 1 and must not win; the one at z 10
    // brings it to 2.
    w.WalkTo({10, 0, 0});
    EXPECT_EQ(wins, 0);
    w.WalkTo({0, 0, 10});
    EXPECT_EQ(wins, 1);
    quest.Unlisten();
}

TEST(QuestComponent, ReachingTheTargetPointWinsTheReachPointQuest) {
    ComponentWorld w;
    LevelReachPoint quest;
    quest.Listen(*w.hub);
    int wins = 0;
    w.hub->Win.AddCallback([&] { ++wins; });
    w.Zone("Point", {0, 0, 30}, 2.5f)->AddComponent<QuestPointReached>();
    w.eng.Step(kFrame);

    // Ten units from the point, well outside its 2.5 radius, so being near is not enough.
    w.WalkTo({0, 0, 20});
    EXPECT_EQ(wins, 0);
    w.WalkTo({0, 0, 30});
    EXPECT_EQ(wins, 1);
    quest.Unlisten();
}

TEST(QuestComponent, OnlyTheDestroyerBreaksAnItemAndItCountsOnceThenHidesAfterThreeSeconds) {
    ComponentWorld w;
    GameObject* hive = w.Zone("Hive", {10, 0, 0});
    hive->AddComponent<QuestDestroyItem>()->itemName = "hive";
    w.eng.Step(kFrame);

    w.WalkTo({10, 0, 0});  // the deer's body is no destroyer
    EXPECT_TRUE(w.items.empty());
    // Leaves the hive first, so that the destroyer made next enters it from outside.
    w.WalkTo({0, 0, 0});

    GameObject* destroyer = w.eng.CreateGameObject("Destroyer");
    destroyer->SetTag("Destroyer");
    auto* reach = destroyer->AddComponent<engine::SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(0.5f);
    destroyer->AddComponent<QuestDestroyer>();
    w.eng.Step(kFrame);
    // QuestDestroyer is expected to hang itself under the player during its first frame. Without
    // that, the walk below would leave its sphere behind and the hive would stay whole.
    ASSERT_TRUE(destroyer->transform().IsChildOf(w.player->transform()));

    w.WalkTo({10, 0, 0});
    // A small move inside the hive's sphere, to show that further contact does not report it
    // again.
    w.WalkTo({10.3f, 0, 0.3f});
    EXPECT_EQ(w.items, std::vector<std::string>{"hive"});
    // Zone adds no Rigidbody, so one found here was added when the hive broke.
    EXPECT_NE(hive->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(hive->activeSelf());
    // The hive was still showing a few frames after it broke; this wait takes it past the three
    // seconds.
    w.Seconds(3.2f);
    EXPECT_FALSE(hive->activeSelf());
    EXPECT_EQ(w.items.size(), 1u);
}

TEST(QuestComponent, TrailLeadsFromGroupToGroupAndPointsNowhereAfterTheLast) {
    ComponentWorld w;
    auto* trail = w.eng.CreateGameObject("Trail")->AddComponent<QuestStepsController>();
    std::vector<DefaultArrowTarget*> targets;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = w.Zone("Steps" + std::to_string(i), {0, 0, 10.0f * float(i + 1)}, 2);
        targets.push_back(g->AddComponent<DefaultArrowTarget>());
        // The order of this list is the order of the trail. It is filled before the first Step,
        // after which only the first group's target may be on.
        trail->steps.push_back(g->AddComponent<QuestSteps>());
    }
    w.eng.Step(kFrame);
    auto on = [&] {
        std::vector<bool> v;
        for (auto* t : targets) v.push_back(t->IsActive());
        return v;
    };
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
    w.WalkTo({0, 0, 10});
    EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
    // Jumps from z 10 to z 30 without touching the group at 20, whose target is on. Reaching the
    // last group must switch that one off too, so a skipped group leaves no arrow behind.
    w.WalkTo({0, 0, 30});
    EXPECT_EQ(on(), (std::vector<bool>{false, false, false}));
}

TEST(QuestComponent, EnergyRefillFillsTheDeerOnceAndHides) {
    ComponentWorld w;
    // Lowered first, so that a full bar afterwards can only come from the refill.
    w.player->SetEnergy(3);
    GameObject* refill = w.Zone("Refill", {10, 0, 0});
    refill->AddComponent<RestoreEnergy>();
    w.eng.Step(kFrame);

    w.WalkTo({10, 0, 0});
    EXPECT_FLOAT_EQ(w.player->Energy(), w.player->MaxEnergy());
    EXPECT_FALSE(refill->activeSelf());
}

// One press of the planting button, with what it may place and whether the ground is there.
struct PlantCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool fixedObject;
    // How many entries the random list gets, not how many are placed: two entries beside a fixed
    // object give two placements in all, not three.
    int randomObjects;
    bool groundUnderDeer;
    int placed;
    // Reports through ItemCollected for the press. It is separate from placed, since one press can
    // place two objects and count once, or place none and still count.
    int counted;
};

class PlantingButton : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantingButton, PlacesAndCountsAsTheRayAllows) {
    const PlantCase c = GetParam();
    ComponentWorld w;
    int placed = 0;
    // The template builds nothing and only counts, so placed rises by one for each Sprout made.
    w.eng.RegisterTemplate("Sprout", [&](GameObject&) { ++placed; });
    // Far past the ground's edge at 200, so a ray down from the deer finds nothing.
    if (!c.groundUnderDeer) w.WalkTo({1000, 0, 1000});
    GameObject* panel = w.eng.CreateGameObject("Panel");
    auto* button = panel->AddComponent<QuestCanvasInstantiate>();
    button->mask = Game::Layers::GroundMask;
    button->itemName = "seed";
    if (c.fixedObject) button->instantiateObj = "Sprout";
    button->instantiateRandomObj.assign(size_t(c.randomObjects), "Sprout");
    w.eng.Step(kFrame);
    EXPECT_FALSE(panel->activeSelf());

    // The panel has hidden itself by now and nothing here shows it again, so Place has to work on
    // an inactive object.
    button->Place();
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(int(w.items.size()), c.counted);
}

// Over nothing, the outcome depends on the fixed object. With one set, the press does nothing at
// all; with only random ones nothing is placed, yet the press still counts as one item.
INSTANTIATE_TEST_SUITE_P(
    QuestComponent, PlantingButton,
    ::testing::Values(PlantCase{"OneObjectOnGround", true, 0, true, 1, 1},
                      PlantCase{"OneObjectAndRandomOnesPlaceTwoAndCountOne", true, 2, true, 2, 1},
                      PlantCase{"OneObjectOverNothingDoesNothing", true, 0, false, 0, 0},
                      PlantCase{"OnlyRandomOnesOverNothingStillCount", false, 2, false, 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(QuestComponent, DarknessIsUndoneWhenItsContentIsDestroyed) {
    ComponentWorld w;
    auto sky = engine::RenderSettings::CreateDefaultSkybox();
    // Sky, ambient light and water get values of their own before the content exists, so the
    // checks at the end can tell a true restore from a reset to some default.
    sky->SetFloat(QuestNoSunlight::ATMOSPHERE, 1.3f);
    engine::RenderSettings::SetSkybox(sky);
    const engine::Color ambient{0.4f, 0.5f, 0.6f, 1};
    engine::RenderSettings::SetAmbientSkyColor(ambient);
    auto water = engine::ModelKit::WaterMaterial();
    water->SetColor(QuestNoSunlight::HORIZON, {0.3f, 0.6f, 0.8f, 1});
    engine::ModelKit::Spawn(w.eng, "WaterSurface", engine::ModelKit::Water(10, 2), Vec3(0), water);

    GameObject* content = w.eng.CreateGameObject("Night");
    auto* night = content->AddComponent<QuestNoSunlight>();
    w.eng.Step(kFrame);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor(), night->noLightAmbientColor);
    EXPECT_FLOAT_EQ(sky->GetFloat(QuestNoSunlight::ATMOSPHERE), night->noLightAtmosphereThickness);
    EXPECT_EQ(water->GetColor(QuestNoSunlight::HORIZON), engine::Color::Black());

    // The step after Destroy lets the removal run its course before the old values are looked for.
    engine::Destroy(content);
    w.eng.Step(kFrame);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor(), ambient);
    EXPECT_FLOAT_EQ(sky->GetFloat(QuestNoSunlight::ATMOSPHERE), 1.3f);
    EXPECT_EQ(water->GetColor(QuestNoSunlight::HORIZON), (engine::Color{0.3f, 0.6f, 0.8f, 1}));
}

TEST(QuestComponent, GaitSpeedsAndTheDeersMassComeBackWhenTheContentIsDestroyed) {
    ComponentWorld w;
    Game::Animal* animal = w.player->GetComponent<Game::Animal>();
    // Walk and swim get different speeds, so restoring both from one saved value would fail.
    animal->walkSpeed.animator = 1.1f;
    animal->swimSpeed.animator = 0.9f;
    GameObject* content = w.eng.CreateGameObject("Content");
    content->AddComponent<WalkModifier>();
    GameObject* balloon = w.eng.CreateGameObject("Balloon", &content->transform());
    balloon->AddComponent<QuestBaloon>();
    // Read before any Step: the mass changes as soon as the balloon is added, while the body is
    // let go only in the following frame.
    EXPECT_FLOAT_EQ(w.deerBody->mass, QuestBaloon::LIGHT_MASS);
    EXPECT_TRUE(w.deerBody->isKinematic) << "held while the knot is tied";
    w.eng.Step(kFrame);
    EXPECT_FALSE(w.deerBody->isKinematic) << "handed to the physics the frame after";
    EXPECT_FLOAT_EQ(animal->walkSpeed.animator, 2.2f);
    EXPECT_FLOAT_EQ(animal->runSpeed.animator, 2.2f);

    // The balloon is a child of the content, so this one call ends both the speed change and the
    // lighter mass.
    engine::Destroy(content);
    w.eng.Step(kFrame);
    EXPECT_FLOAT_EQ(animal->walkSpeed.animator, 1.1f);
    EXPECT_FLOAT_EQ(animal->swimSpeed.animator, 0.9f);
    // The mass ComponentWorld gave the deer, not a default of Rigidbody.
    EXPECT_FLOAT_EQ(w.deerBody->mass, 70);
    EXPECT_TRUE(w.deerBody->isKinematic) << "moved by its own controller again";
}

TEST(QuestComponent, HiddenWorldObjectsComeBackButOnlyThoseItHid) {
    ComponentWorld w;
    GameObject* tree = w.eng.CreateGameObject("FallenTree01");
    GameObject* rock = w.eng.CreateGameObject("Rock");
    // Inactive before the content wakes, so the component did not hide it and must not show it at
    // the end.
    rock->SetActive(false);
    GameObject* content = nullptr;
    {
        engine::Engine::BuildScope scope(w.eng);  // as a template: the list is set before it wakes
        content = w.eng.CreateGameObject("Content");
        // Missing matches no object made here and stands first, so a failed lookup must not keep
        // the names after it from being handled.
        content->AddComponent<QuestEnableDisableObj>()->disableForMission = {"Missing", "FallenTree01", "Rock"};
    }
    w.eng.Step(kFrame);
    EXPECT_FALSE(tree->activeSelf());

    engine::Destroy(content);
    w.eng.Step(kFrame);
    EXPECT_TRUE(tree->activeSelf());
    EXPECT_FALSE(rock->activeSelf());
}

namespace {
// Counts hits and never dies, so the companion's attacks cannot end because the target is dead.
struct Prey : engine::Component, Game::IDamagable {
    int hits = 0;
    void GetHit(Game::IDamagable*, float) override { ++hits; }
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override { return false; }
};
} // namespace

TEST(QuestComponent, CompanionSwitchedOffAndOnAgainStillJoinsTheDeersAttacks) {
    QuestTest::World w(nullptr, false);
    auto* trigger = w.eng.CreateGameObject("Mouth", &w.player->transform())->AddComponent<Game::AttackTrigger>();
    // Set before the first Step, so the companion can find the trigger when it starts and listen
    // to it.
    w.hub->playerAttackTrigger1 = trigger;
    auto* companion = w.eng.CreateGameObject("Companion")->AddComponent<QuestBotFollower>();
    GameObject* preyObject = w.eng.CreateGameObject("Wolf");
    preyObject->transform().SetPosition({1, 0, 0});
    auto* prey = preyObject->AddComponent<Prey>();
    w.eng.Step(kFrame);

    trigger->EnemyAttacked.Raise(prey);
    w.eng.Step(kFrame);
    // Stops the test if the first attack did not land, since switching off in the middle of an
    // attack would then prove nothing.
    ASSERT_GE(prey->hits, 1);

    companion->gameObject().SetActive(false);  // switched off in the middle of an attack
    w.eng.Step(kFrame);
    companion->gameObject().SetActive(true);
    w.eng.Step(kFrame);
    // Taken after the restart, so that only hits from the second attack count below.
    const int before = prey->hits;
    trigger->EnemyAttacked.Raise(prey);
    w.eng.Step(kFrame);
    EXPECT_GT(prey->hits, before);
    EXPECT_EQ(companion->currentState, QuestBotFollower::State::Attack);
    // A companion that listened again on waking without having stopped when it was switched off
    // would make this 2.
    EXPECT_EQ(trigger->EnemyAttacked.Count(), 1u) << "listening once";
}
