/*
 * Registers the builders of the quest templates and lists the template names. The builders share
 * one copy of the placement through their captures; when a template is built, its builder receives
 * the root object, in most cases moves it to the placement's centre, picks ground points around it
 * and fills them with child objects, triggers and quest components. The builders only create and
 * wire things up, and the components carry the quest from there. Models are added only when the
 * placement asks for visuals, so triggers and components must not depend on them.
 */
#include "game/quests/QuestTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/art/Props.h"
#include "game/art/Scenery.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Animal.h"
#include "game/core/AnimalAIControl.h"
#include "game/core/Layers.h"
#include "game/quests/DefaultArrowTarget.h"
#include "game/quests/QuestAnimalTemplates.h"
#include "game/quests/QuestBaloon.h"
#include "game/quests/QuestBotFollower.h"
#include "game/quests/QuestBucket.h"
#include "game/quests/QuestCanvasInstantiate.h"
#include "game/quests/QuestCart.h"
#include "game/quests/QuestCollectItem.h"
#include "game/quests/QuestComponentStartPosition.h"
#include "game/quests/QuestDestroyItem.h"
#include "game/quests/QuestDestroyer.h"
#include "game/quests/QuestEnableDisableObj.h"
#include "game/quests/QuestFinish.h"
#include "game/quests/QuestNoSunlight.h"
#include "game/quests/QuestOnTriggerActivateObject.h"
#include "game/quests/QuestPointReached.h"
#include "game/quests/QuestRunningBehaviour.h"
#include "game/quests/QuestSteps.h"
#include "game/quests/QuestStepsController.h"
#include "game/quests/RaceContestant.h"
#include "game/quests/RacePoint.h"
#include "game/quests/RaceQuest.h"
#include "game/quests/RestoreEnergy.h"
#include "game/quests/SwimModifier.h"
#include "game/quests/WalkModifier.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/UiKit.h"
#include "game/world/ItemSpin.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace N = QuestTemplateNames;

constexpr float kNear = 25;  // content distance from the giver, metres
constexpr float kFar = 70;
// Routes to a far point end between this and kFar, so the deer has a real way to go, while
// scattered items may begin at kNear.
constexpr float kRouteNear = 55;
constexpr const char* kCollectSound = "collect";
constexpr const char* kSmashSound = "smash";
constexpr const char* kPlantSound = "plant";
const Color kGold{1, 0.85f, 0.2f, 1};

// The point is in world space even though the object has a parent. Callers that place something
// relative to a parent, such as the gem or the balloon's knot, therefore add the parent's own
// position first.
GameObject* Child(GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject* go = parent.engine().CreateGameObject(name, &parent.transform());
    go->transform().SetPosition(at);
    return go;
}

engine::SphereCollider* Trigger(GameObject& go, float radius, float height) {
    auto* trigger = go.AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(radius);
    trigger->SetCenter({0, height, 0});
    return trigger;
}

DefaultArrowTarget* Target(GameObject& go, float distance = 7) {
    auto* t = go.AddComponent<DefaultArrowTarget>();
    t->distanceDrawArrow = distance;
    return t;
}

// Returns null when visuals are off or there is no mesh, so callers that use the renderer must
// check it. Arguments are evaluated before the call, which is why callers choose between a mesh
// and nullptr themselves: otherwise the mesh would be made even with visuals off.
engine::Renderer* Model(const QuestPlacement& where, GameObject& go, engine::MeshPtr mesh, const Vec3& local = Vec3(0)) {
    if (!where.visuals || !mesh) return nullptr;
    GameObject* model = engine::ModelKit::Spawn(go.engine(), "Model", std::move(mesh), Vec3(0), nullptr, &go.transform());
    // Unlike Child, this offset is local to the parent, so the model keeps its place when the
    // parent moves or turns.
    model->transform().SetLocalPosition(local);
    return model->GetComponent<engine::Renderer>();
}

// The quest's root stands where the quest was taken.
Vec3 Root(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = where.Center();
    root.transform().SetPosition(center);
    return center;
}

// Filled by position in RegisterQuestTemplates, so a new or moved field must be matched in each of
// those brace lists. The mesh is a function rather than a ready mesh, so that nothing is made
// until an item needs it.
struct CollectSpec {
    const char* objectName;
    const char* itemName;
    int count;
    Color popupColor;
    engine::MeshPtr (*mesh)();
    float height;  // where the item's middle is above the ground
};

void BuildCollect(GameObject& root, const QuestPlacement& where, const CollectSpec& spec) {
    root.SetLayer(Game::Layers::Pickup);
    const Vec3 center = Root(root, where);
    // The list starts with the giver's own place and is handed to each pick of the loop, so all
    // items are chosen against the same list.
    std::vector<Vec3> taken{center};
    for (int i = 0; i < spec.count; ++i) {
        GameObject* item = Child(root, spec.objectName + std::to_string(i + 1), where.PickSpot(center, kNear, kFar, taken, 5));
        item->SetLayer(Game::Layers::Pickup);
        Trigger(*item, 1.1f, spec.height);
        auto* collect = item->AddComponent<QuestCollectItem>();
        collect->itemName = spec.itemName;
        collect->soundOnCollect = kCollectSound;
        collect->popupColor = spec.popupColor;
        Target(*item);
        if (where.visuals) {
            // Only heights above 0.5 raise the model. The berry bush has exactly 0.5 and so stays
            // at the item's origin, while a height of 0.8 would raise its model by 0.6 m.
            Model(where, *item, spec.mesh(), {0, spec.height > 0.5f ? spec.height - 0.2f : 0, 0});
            // A bobbing gem in the quest's colour over each quest thing, so a quest bush
            // is never taken for an ordinary one.
            GameObject* gem = Child(*item, "QuestGem", item->transform().position() + Vec3(0, spec.height + 1.1f, 0));
            // For a mushroom of height 0.3 the gem hangs 1.4 m above the item's origin. It is an
            // object of its own, so the spin component acts on the gem and not on the item with
            // its trigger.
            Model(where, *gem, engine::ModelKit::Sphere(0.22f, spec.popupColor));
            gem->AddComponent<Game::ItemSpin>();
        }
    }
}

// A place to reach; a finish line wins the quest itself, whatever its kind counts.
GameObject* Point(GameObject& root, const QuestPlacement& where, const Vec3& at, bool finishLine = false) {
    GameObject* point = Child(root, finishLine ? "FinishLine" : "TargetPoint", at);
    point->SetLayer(Game::Layers::Pickup);
    Trigger(*point, 2.5f, 1);
    // The two components exclude each other: a point is either a finish or a place that counts as
    // reached.
    if (finishLine) point->AddComponent<QuestFinish>();
    else point->AddComponent<QuestPointReached>();
    Target(*point);
    Model(where, *point, where.visuals ? Art::Props::Mesh(Art::PropKind::QuestMarker) : nullptr);
    return point;
}

// Only x and z are interpolated, and the height is taken from the ground at the result. A t of 0
// gives a, 1 gives b, and 0.5 between x = 10 and x = 30 gives x = 20.
Vec3 Along(const QuestPlacement& where, const Vec3& a, const Vec3& b, float t) {
    return where.OnGround(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t);
}

void BuildTrail(GameObject& root, const QuestPlacement& where) {
    constexpr int kGroups = 5;
    constexpr int kPrints = 3;
    const Vec3 center = Root(root, where);
    const Vec3 end = where.PickRoute(center, kRouteNear, kFar);
    // The height difference is dropped before normalizing, so a slope neither shortens the spacing
    // of the prints nor tilts them.
    const Vec3 dir = engine::math::Normalized(Vec3(end.x - center.x, 0, end.z - center.z));
    // The horizontal perpendicular of the route: for a direction of (0, 0, 1) it is (1, 0, 0).
    const Vec3 side(dir.z, 0, -dir.x);
    // Heading in degrees measured from +z towards +x, hence x before z in atan2. A route along +x
    // gives 90.
    const float yaw = std::atan2(dir.x, dir.z) * 57.29578f;
    auto* trail = root.AddComponent<QuestStepsController>();
    for (int g = 0; g < kGroups; ++g) {
        // Five groups divide the route into six equal parts, at 1/6 to 5/6, so none lies on the
        // giver or on the end point. On a 60 m route they are 10 m apart.
        GameObject* group = Child(root, "Steps" + std::to_string(g + 1),
                                  Along(where, center, end, float(g + 1) / float(kGroups + 1)));
        group->SetLayer(Game::Layers::Pickup);
        // The trigger belongs to the whole group, not to single prints, so the trail also advances
        // when no prints are drawn.
        Trigger(*group, 3, 1);
        auto* steps = group->AddComponent<QuestSteps>();
        steps->startColor = {0.35f, 0.25f, 0.18f, 1};
        steps->enteredColor = {0.45f, 0.85f, 0.35f, 1};
        Target(*group, 4);
        if (where.visuals)
            for (int p = 0; p < kPrints; ++p) {
                // The three prints lie at -1.2, 0 and +1.2 m along the route and at -0.25, +0.25
                // and -0.25 m to the side, like alternating feet.
                const Vec3 at = group->transform().position() + dir * (float(p) - 1) * 1.2f + side * (p % 2 ? 0.25f : -0.25f);
                // Each print takes the ground height at its own spot, as the group's height would
                // be wrong on a slope. The 3 cm lift keeps the flat print from sinking into the
                // surface.
                GameObject* print = Child(*group, "Footprint", where.OnGround(at.x, at.z) + Vec3(0, 0.03f, 0));
                print->transform().SetRotation(engine::math::Euler(0, yaw, 0));
                // Only these renderers are tinted by QuestSteps. Without visuals the list stays
                // empty and colouring does nothing.
                if (auto* r = Model(where, *print, Art::Props::Mesh(Art::PropKind::Footprint)))
                    steps->steps.push_back(r);
            }
        // The order of pushing is the order of the trail: the controller finds the next group by
        // its index in this list.
        trail->steps.push_back(steps);
    }
    // The end point is not one of the trail's groups, so the controller does not switch its arrow
    // target.
    Point(root, where, end);
}

void BuildNight(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = Root(root, where);
    root.AddComponent<QuestNoSunlight>();
    const Vec3 end = where.PickRoute(center, kRouteNear, kFar);
    for (int i = 1; i <= 2; ++i) {
        // The refills stand at one third and two thirds of the straight line to the end. The
        // divisor must stay a float, since integer division would put both on the giver.
        GameObject* refill = Child(root, "EnergyRefill" + std::to_string(i), Along(where, center, end, i / 3.0f));
        refill->SetLayer(Game::Layers::Pickup);
        Trigger(*refill, 1.2f, 0.8f);
        refill->AddComponent<RestoreEnergy>();
        Model(where, *refill, where.visuals ? engine::ModelKit::Sphere(0.35f, {0.2f, 0.95f, 1, 1}) : nullptr, {0, 0.8f, 0});
    }
    Point(root, where, end);
}

// This root is not moved to the quest's centre, as the breaker belongs on the deer and not at a
// place in the world. The tag comes from QuestDestroyItem, so both sides use the same string.
void BuildHivesDestroyer(GameObject& root) {
    root.SetTag(QuestDestroyItem::DESTROYER_TAG);
    root.SetLayer(Game::Layers::Pickup);
    Trigger(root, 0.5f, 0);
    root.AddComponent<QuestDestroyer>();
}

void BuildHives(GameObject& root, const QuestPlacement& where) {
    constexpr int kHives = 4;
    constexpr float kHiveHeight = 1.1f;  // about the deer's head
    const Vec3 center = Root(root, where);
    std::vector<Vec3> taken{center};
    for (int i = 0; i < kHives; ++i) {
        GameObject* hive = Child(root, "Hive" + std::to_string(i + 1), where.PickSpot(center, kNear, kFar, taken, 8));
        hive->SetLayer(Game::Layers::Pickup);
        // The trigger has the same centre height as the hive model below. With radius 0.9 it
        // covers 0.2 to 2.0 m above the hive's origin.
        Trigger(*hive, 0.9f, kHiveHeight);
        auto* item = hive->AddComponent<QuestDestroyItem>();
        item->itemName = "hive";
        item->soundOnCollect = kSmashSound;
        item->popupColor = kGold;
        Target(*hive);
        if (where.visuals) {
            Model(where, *hive, engine::ModelKit::Sphere(0.4f, {0.85f, 0.62f, 0.2f, 1}), {0, kHiveHeight, 0});
            // The stump stays when the hive flies.
            GameObject* stump = Child(root, "HiveStump" + std::to_string(i + 1), hive->transform().position());
            Model(where, *stump, Art::Props::Mesh(Art::PropKind::Stump));
        }
    }
}

void BuildSeedling(GameObject& root, const QuestPlacement& where) {
    // The root is left where it was created, since a seedling belongs where it is planted and not
    // at the quest's centre.
    Model(where, root, where.visuals ? Art::Scenery::Plant(Art::PlantKind::Flower) : nullptr);
}

void BuildSeeds(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = Root(root, where);
    std::vector<Vec3> taken{center};
    // The zone lies at most 50 m out rather than kFar, and its trigger is the widest here, with a
    // radius of 6 m.
    GameObject* zone = Child(root, "PlantingZone", where.PickSpot(center, kNear, 50, taken));
    zone->SetLayer(Game::Layers::Pickup);
    Trigger(*zone, 6, 1);
    Target(*zone);
    Model(where, *zone, where.visuals ? Art::Props::Mesh(Art::PropKind::QuestMarker) : nullptr);

    // The button is on the HUD canvas; a scene without one gets a canvas of its own.
    engine::Engine& eng = root.engine();
    GameObject* hud = eng.Find("MainCanvas");
    GameObject* panel = nullptr;
    if (hud) {
        panel = Menu::UiKit::Panel(hud->transform(), "QuestPlantPanel",
                                   {{0.5f, 0}, {0.5f, 0}, {0, 150}, {300, 90}}, {0, 0, 0, 0.35f});
    } else {
        // The canvas object itself takes the place of the panel, so the code below works the same
        // in both cases.
        panel = &Menu::UiKit::Canvas(eng, "QuestPlantPanel", 5)->gameObject();
    }
    engine::Button* button = Menu::UiKit::Button(panel->transform(), "QuestPlantButton", "",
                                                 {{0.5f, 0}, {0.5f, 0}, {0, 150}, {260, 70}});
    // Ties the button to the pick-up control, so planting does not need a click on it.
    Menu::ButtonKey::Attach(button->gameObject(), Game::Controls::PICK_UP);
    auto* place = panel->AddComponent<QuestCanvasInstantiate>();
    place->soundOnInstantiate = kPlantSound;
    place->mask = Game::Layers::GroundMask;
    place->itemName = "seed";
    place->localizationText = "btnPlantSeed";
    // A template name, not an object: it must match the name the seedling is registered under. The
    // seedling is left out of QuestTemplateList, but RegisterQuestTemplates still registers it.
    place->instantiateObj = N::SEEDLING;
    place->button = button;
    // The label is looked up by its child name. If the button has no child called "Text",
    // buttonText keeps its default.
    if (engine::Transform* label = button->transform().Find("Text")) place->buttonText = label->gameObject().GetComponent<engine::Text>();
    // The panel is not a child of the zone, so this pointer is the only link made here between the
    // zone's trigger and the planting button.
    zone->AddComponent<QuestOnTriggerActivateObject>()->canvas = place;
}

void BuildBalloon(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = Root(root, where);
    // The balloon starts 3 m above the centre. It has no gravity, so nothing but the joint and the
    // drag holds it back.
    GameObject* balloon = Child(root, "Balloon", center + Vec3(0, 3, 0));
    auto* body = balloon->AddComponent<engine::Rigidbody>();
    // Lighter than even the light deer, so it leads and the deer follows.
    body->mass = 0.01f;
    body->useGravity = false;
    body->drag = 1;
    auto* joint = balloon->AddComponent<engine::ConfigurableJoint>();
    // All three axes share the one linear limit below, which gives the balloon some play around
    // its anchor instead of a rigid hold. The other end of the joint is not set here; QuestBaloon
    // receives the joint for that side of the work.
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Limited;
    joint->linearLimit = 0.6f;
    // The knot is 0.6 m below the balloon's centre, equal to the radius given to its sphere, so
    // the line starts at the bottom of the balloon. As a child it moves along with it.
    GameObject* knot = Child(*balloon, "LineStart", balloon->transform().position() - Vec3(0, 0.6f, 0));
    auto* baloon = balloon->AddComponent<QuestBaloon>();
    baloon->joint = joint;
    baloon->lineStart = &knot->transform();
    if (where.visuals) {
        Model(where, *balloon, engine::ModelKit::Sphere(0.6f, {0.9f, 0.2f, 0.25f, 1}));
        auto* line = balloon->AddComponent<engine::LineRenderer>();
        line->startWidth = line->endWidth = 0.02f;
        // The line exists only with visuals; otherwise this pointer keeps its default.
        baloon->line = line;
    }
    Point(root, where, where.PickRoute(center, kRouteNear, kFar));
}

// A four-legged animal that the navigation steers, as quest companions and race rivals are.
GameObject* NavAnimal(GameObject& root, const QuestPlacement& where, const std::string& name, const Vec3& at,
                      float speed, Art::CreatureKind kind) {
    // Builds the parts shared by all steered animals and leaves the behaviour to the caller, which
    // adds a follower, contestant or runner component to the returned object.
    GameObject* go = Child(root, name, at);
    go->SetLayer(Game::Layers::Animal);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = speed;
    agent->radius = 0.5f;
    agent->height = 1.6f;
    // The agent and the animal get the same ground mask, so that navigation and the animal's own
    // ground checks agree on what can be walked on.
    agent->areaMask = int(Game::Layers::GroundMask);
    go->AddComponent<engine::Animator>(Game::Animal::DefaultController());
    auto* animal = go->AddComponent<Game::Animal>();
    // The agent moves this object, so the animal must not drive it as well.
    animal->externalMovement = true;
    animal->groundMask = Game::Layers::GroundMask;
    auto* ai = go->AddComponent<Game::AnimalAIControl>();
    // The control component needs both sides: the agent for the way and the animal for the body
    // that follows it.
    ai->agent = agent;
    ai->animal = animal;
    if (where.visuals) Art::CreatureBuilder::Build(root.engine(), kind, "Model", &go->transform());
    return go;
}

// Gates times spacing gives the rough length when the course has its full count. The stag's 5
// gates at 22 m make 110 m, about 32 s at 3.4 m/s; the foxes' 7 at 25 m make 175 m, 35 s at 5 m/s.
struct RaceSpec {
    int gates;
    float spacing;  // metres between gates along the way
    int rivals;
    float rivalSpeed;  // m/s; the deer trots at 3.6 and runs at 7 while its energy lasts
    Art::CreatureKind rivalKind;
};

void BuildRace(GameObject& root, const QuestPlacement& where, const RaceSpec& spec) {
    const Vec3 center = Root(root, where);
    Vec3 start;
    // The start point is an output of this call and has no useful value before it. The course may
    // be empty, so the code below must not assume a first gate.
    const std::vector<Vec3> course = where.PickCourse(center, spec.gates, spec.spacing, start);
    auto* race = root.AddComponent<RaceQuest>();
    Vec3 ahead = course.empty() ? Vec3(0, 0, 1) : Vec3(course[0].x - start.x, 0, course[0].z - start.z);
    // Normalizing a vector of almost no length would give a meaningless direction, so a first gate
    // on top of the start falls back to +z, as an empty course does.
    ahead = glm::length(ahead) > 1e-3f ? engine::math::Normalized(ahead) : Vec3(0, 0, 1);
    const Vec3 side(ahead.z, 0, -ahead.x);
    const engine::Quat facing = engine::math::LookRotation(ahead);
    GameObject* startAt = Child(root, "RaceStart", start);
    // The deer's place and the rivals' places share this rotation, so all face the first gate.
    startAt->transform().SetRotation(facing);
    race->playerStartPos = &startAt->transform();
    for (size_t i = 0; i < course.size(); ++i) {
        GameObject* gate = Child(root, "RaceGate" + std::to_string(i + 1), course[i]);
        // Gates carry no arrow target, unlike the points made by Point.
        gate->SetLayer(Game::Layers::Pickup);
        Trigger(*gate, 3, 1);
        gate->AddComponent<RacePoint>();
        Model(where, *gate, where.visuals ? Art::Props::Mesh(Art::PropKind::QuestMarker) : nullptr);
    }
    // Rivals line up beside the deer, alternately left and right; a little behind it where
    // the side is water.
    for (int i = 0; i < spec.rivals; ++i) {
        // Integer division pairs the rivals: i = 0 and 1 give +2.5 and -2.5 m, i = 2 and 3 give +5
        // and -5 m. Nobody gets 0, which is the deer's place.
        const float offset = 2.5f * float(i / 2 + 1) * (i % 2 ? -1.0f : 1.0f);
        Vec3 mark = where.OnGround(start.x + side.x * offset, start.z + side.z * offset);
        if (!where.IsDry(mark.x, mark.z)) {
            // The distance grows with the index, 2.5 m for the first rival and 5 m for the second,
            // so two rivals sent back do not share a place.
            const Vec3 back = start - ahead * (2.5f * float(i + 1));
            mark = where.OnGround(back.x, back.z);
        }
        // The mark is separate from the rival and a child of the root, so it stays put while the
        // rival runs and can be used to place it again.
        GameObject* pos = Child(root, "RivalStart" + std::to_string(i + 1), mark);
        pos->transform().SetRotation(facing);
        GameObject* rival = NavAnimal(root, where, "Rival" + std::to_string(i + 1), mark, spec.rivalSpeed, spec.rivalKind);
        auto* contestant = rival->AddComponent<RaceContestant>();
        contestant->agent = rival->GetComponent<engine::NavMeshAgent>();
        contestant->animalControl = rival->GetComponent<Game::AnimalAIControl>();
        // Both lists grow in the same pass, so equal indices belong together: a rival's mark has
        // the same index as its contestant.
        race->contestantPos.push_back(&pos->transform());
        race->contestants.push_back(contestant);
    }
    // The countdown has a screen canvas of its own inside the race, so it goes with the race.
    engine::Canvas* canvas = Menu::UiKit::Canvas(root.engine(), "RaceCanvas", 5);
    // With false the canvas keeps its local values instead of being adjusted to hold its world
    // place under the moved root.
    canvas->transform().SetParent(&root.transform(), false);
    engine::Text* count =
        Menu::UiKit::Label(canvas->transform(), "RaceCountdown", "", Menu::Centered({0, 80}, {400, 140}), 96, kGold);
    count->alignment = engine::TextAnchor::MiddleCenter;
    // The text starts hidden; RaceQuest gets the pointer and with it the control over showing it.
    count->gameObject().SetActive(false);
    race->countdownText = count;
}

void BuildGuardian(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = Root(root, where);
    std::vector<Vec3> taken{center};
    // The start is only 5 to 8 m from the giver, not at kNear, as this quest begins beside the
    // giver.
    const Vec3 start = where.PickSpot(center, 5, 8, taken, 0);
    const Vec3 away = engine::math::Normalized(Vec3(start.x - center.x, 0, start.z - center.z));
    GameObject* startAt = Child(root, "StartPosition", start);
    // The start faces straight away from the giver, with height ignored so that the rotation stays
    // level.
    startAt->transform().SetRotation(engine::math::LookRotation(away));
    startAt->AddComponent<QuestComponentStartPosition>();

    // Behind means back towards the giver. With a start 6 m out the guardian stands 3 m out, so it
    // neither overlaps the deer's place nor blocks its way ahead.
    const Vec3 behind = start - away * 3.0f;
    GameObject* guardian = NavAnimal(root, where, "Guardian", where.OnGround(behind.x, behind.z), 6, Art::CreatureKind::Elk);
    guardian->AddComponent<QuestBotFollower>();
}

void BuildDelivery(GameObject& root, const QuestPlacement& where) {
    const Vec3 center = Root(root, where);
    root.AddComponent<QuestEnableDisableObj>()->disableForMission = {N::DELIVERY_HIDDEN};
    GameObject* cart = Child(root, "Cart", center);
    // Out of the deer's ground and obstacle rays.
    cart->SetLayer(Game::Layers::IgnoreRaycast);
    auto* body = cart->AddComponent<engine::Rigidbody>();
    body->mass = 20;
    body->angularDrag = 2;
    auto* box = cart->AddComponent<engine::BoxCollider>();
    // A height of 0.9 around a centre at 0.6 reaches from 0.15 to 1.05 m, so the box clears the
    // ground by 15 cm and does not scrape over small bumps.
    box->SetSize({1.3f, 0.9f, 1.6f});
    box->SetCenter({0, 0.6f, 0});
    auto* joint = cart->AddComponent<engine::ConfigurableJoint>();
    // The box ends 0.8 m ahead of the origin, so an anchor at 2.2 leaves 1.4 m between the cart's
    // body and the hitch.
    joint->anchor = {0, 0.7f, 2.2f};  // the shafts' end, ahead of the cart
    cart->AddComponent<QuestCart>()->joint = joint;
    Model(where, *cart, where.visuals ? Art::Props::Mesh(Art::PropKind::Cart) : nullptr);
    Point(root, where, where.PickRoute(center, kRouteNear, kFar));
}

void BuildSwim(GameObject& root, const QuestPlacement& where) {
    constexpr float kLongestSwim = 30;  // metres of water: the deer tires of longer ones
    const Vec3 center = Root(root, where);
    root.AddComponent<SwimModifier>();
    // The two values of 30 are independent: the literal is the nearest distance for the finish,
    // kLongestSwim the limit on water. The last argument makes this a finish line, so reaching it
    // wins the quest.
    Point(root, where, where.PickCrossing(center, 30, kFar, kLongestSwim), true);
}

void BuildBucket(GameObject& root, const QuestPlacement& where) {
    // Rides on the deer's back: the template is this one object.
    root.AddComponent<QuestBucket>();
    if (where.visuals) {
        // Both cylinders hang on the root itself and have no colliders added here, so the bucket
        // does not get in the way of the deer carrying it.
        Model(where, root, engine::ModelKit::Cylinder(0.22f, 0.3f, {0.55f, 0.38f, 0.22f, 1}));
        Model(where, root, engine::ModelKit::Cylinder(0.18f, 0.02f, {0.3f, 0.55f, 0.85f, 1}), {0, 0.16f, 0});
    }
}

void BuildRunaway(GameObject& root, const QuestPlacement& where) {
    constexpr int kLoopPoints = 4;
    constexpr float kRunnerSpeed = 3.0f;  // below the deer's trot, so a steady chase catches it
    const Vec3 center = Root(root, where);
    std::vector<Vec3> taken{center};
    // The site is at most 45 m out, because the loop points lie up to 22 m around it: 45 + 22 = 67
    // m stays within kFar.
    const Vec3 site = where.PickSpot(center, kNear, 45, taken, 0);
    auto* runner = NavAnimal(root, where, "Runaway", site, kRunnerSpeed, Art::CreatureKind::Fawn);
    auto* run = runner->AddComponent<QuestRunningBehaviour>();
    run->agent = runner->GetComponent<engine::NavMeshAgent>();
    run->animalControl = runner->GetComponent<Game::AnimalAIControl>();
    run->initializeOnStart = true;
    // The points are children of the root and not of the runner, otherwise they would move along
    // with it and never be reached.
    for (int i = 0; i < kLoopPoints; ++i)
        run->points.push_back(&Child(root, "RunPoint" + std::to_string(i + 1), where.PickSpot(site, 10, 22, taken, 8))->transform());
    // The trigger sits on the runner and moves with it, so QuestPointReached turns touching the
    // runner into reaching a point.
    Trigger(*runner, 1.4f, 0.8f);
    runner->AddComponent<QuestPointReached>();
    Target(*runner, 1);  // the arrow keeps leading to the runner until it is caught
}

// These take no arguments, so that CollectSpec can hold them as plain function pointers and
// BuildCollect can call them only when visuals are on.
engine::MeshPtr MushroomMesh() { return Art::Scenery::Plant(Art::PlantKind::Mushroom); }
engine::MeshPtr BerryMesh() { return Art::Scenery::Plant(Art::PlantKind::BerryBush); }
engine::MeshPtr AppleMesh() { return engine::ModelKit::Sphere(0.18f, {0.85f, 0.12f, 0.1f, 1}); }
engine::MeshPtr SpringMesh() { return Art::Props::Mesh(Art::PropKind::Spring); }
engine::MeshPtr FeatherMesh() { return engine::ModelKit::Box({0.06f, 0.02f, 0.45f}, {0.95f, 0.95f, 0.9f, 1}); }

} // namespace

const std::vector<std::string>& QuestTemplateList() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{N::MUSHROOMS, N::BERRIES,  N::APPLES, N::FEATHERS,
                                     N::SEEDS,     N::HIVES_DESTROYER, N::HIVES, N::TRAIL,
                                     N::NIGHT,     N::BALLOON,  N::GUARDIAN, N::DELIVERY,
                                     N::RACE_STAG, N::RACE_HARES, N::RACE_FOXES, N::SWIM,
                                     N::BUCKET,    N::SPRINGS,  N::RUNAWAY};
        // The animal templates keep their own list and follow the names above, so a new animal
        // template needs no change here.
        for (const std::string& name : QuestAnimalTemplateList()) all.push_back(name);
        return all;
    }();
    return names;
}

void RegisterQuestTemplates(engine::Engine& eng, const QuestPlacement& placement) {
    // The builders run after this function has returned, so they must not refer to the caller's
    // placement. The shared pointer keeps one constant copy alive as long as a registered builder
    // holds it.
    auto where = std::make_shared<const QuestPlacement>(placement);
    eng.RegisterTemplate(N::MUSHROOMS, [where](GameObject& root) {
        BuildCollect(root, *where, {"Mushroom", "mushroom", 6, {0.95f, 0.9f, 0.8f, 1}, &MushroomMesh, 0.3f});
    });
    eng.RegisterTemplate(N::BERRIES, [where](GameObject& root) {
        BuildCollect(root, *where, {"BerryBush", "berry", 10, {0.75f, 0.2f, 0.6f, 1}, &BerryMesh, 0.5f});
    });
    eng.RegisterTemplate(N::APPLES, [where](GameObject& root) {
        // The modifier sits on the quest's root, so it shares the root's lifetime and needs no
        // removal of its own.
        root.AddComponent<WalkModifier>();
        BuildCollect(root, *where, {"Apple", "apple", 12, {0.95f, 0.25f, 0.2f, 1}, &AppleMesh, 0.2f});
    });
    eng.RegisterTemplate(N::FEATHERS, [where](GameObject& root) {
        BuildCollect(root, *where, {"Feather", "feather", 8, Color::White(), &FeatherMesh, 0.1f});
    });
    eng.RegisterTemplate(N::SEEDS, [where](GameObject& root) { BuildSeeds(root, *where); });
    eng.RegisterTemplate(N::SEEDLING, [where](GameObject& root) { BuildSeedling(root, *where); });
    // No placement is captured, as this builder neither picks a place nor draws a model.
    eng.RegisterTemplate(N::HIVES_DESTROYER, [](GameObject& root) { BuildHivesDestroyer(root); });
    eng.RegisterTemplate(N::HIVES, [where](GameObject& root) { BuildHives(root, *where); });
    eng.RegisterTemplate(N::TRAIL, [where](GameObject& root) { BuildTrail(root, *where); });
    eng.RegisterTemplate(N::NIGHT, [where](GameObject& root) { BuildNight(root, *where); });
    eng.RegisterTemplate(N::BALLOON, [where](GameObject& root) { BuildBalloon(root, *where); });
    eng.RegisterTemplate(N::GUARDIAN, [where](GameObject& root) { BuildGuardian(root, *where); });
    eng.RegisterTemplate(N::DELIVERY, [where](GameObject& root) { BuildDelivery(root, *where); });
    eng.RegisterTemplate(N::SWIM, [where](GameObject& root) { BuildSwim(root, *where); });
    eng.RegisterTemplate(N::BUCKET, [where](GameObject& root) { BuildBucket(root, *where); });
    eng.RegisterTemplate(N::SPRINGS, [where](GameObject& root) {
        BuildCollect(root, *where, {"Spring", "water", 4, {0.3f, 0.6f, 0.95f, 1}, &SpringMesh, 0.3f});
    });
    eng.RegisterTemplate(N::RUNAWAY, [where](GameObject& root) { BuildRunaway(root, *where); });
    RegisterQuestAnimalTemplates(eng, placement);
    eng.RegisterTemplate(N::RACE_STAG, [where](GameObject& root) {
        // In the order of RaceSpec: 5 gates 22 m apart and one rival at 3.4 m/s, just below the
        // deer's trot of 3.6. The hares at 4.2 and the foxes at 5.0 are faster than the trot, so
        // the deer has to run against them.
        BuildRace(root, *where, {5, 22, 1, 3.4f, Art::CreatureKind::Deer});
    });
    eng.RegisterTemplate(N::RACE_HARES, [where](GameObject& root) {
        BuildRace(root, *where, {6, 24, 2, 4.2f, Art::CreatureKind::Hare});
    });
    eng.RegisterTemplate(N::RACE_FOXES, [where](GameObject& root) {
        BuildRace(root, *where, {7, 25, 2, 5.0f, Art::CreatureKind::Fox});
    });
}

} // namespace Fernwick::Data::Levels
