/*
 * Builds quest animals, a yard of props and a ram onto the root objects that the engine hands to
 * registered template callbacks. RegisterQuestAnimalTemplates ties each name to its builder, and
 * all but the ram's share one copy of the placement. Animals and BuildYard move the root to the
 * placement's centre, pick a site away from it and spread children around that site, passing one
 * list of taken spots through every pick. With visuals off they create the same objects without
 * models.
 */
#include "game/quests/QuestAnimalTemplates.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelKit.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/Props.h"
#include "game/core/Layers.h"
#include "game/quests/DefaultArrowTarget.h"
#include "game/quests/QuestDestroyer.h"
#include "game/quests/QuestSpawnerSearcher.h"
#include "game/world/Destroyer.h"
#include "game/world/Destructible.h"
#include "game/world/ItemTemplates.h"
#include "game/world/WorldContent.h"
#include "game/world/WorldTemplates.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::GameObject;
using engine::Vec3;
namespace N = QuestAnimalTemplateNames;

// The band, measured from the placement's centre, in which a quest's site is picked.
constexpr float kNear = 25;  // from the giver, metres
constexpr float kFar = 60;
// The ram's push: enough to tip a fence over, not to throw it out of sight (N·s).
constexpr float kRamForce = 350;

// Loaded on the first call and kept for the rest of the run, so later changes to the content are
// not seen here.
const Game::WorldContent& Species() {
    static const Game::WorldContent content = Game::WorldContent::Load(Game::WorldContent::SoundNamesFromContent());
    return content;
}

GameObject* Child(GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject* go = parent.engine().CreateGameObject(name, &parent.transform());
    go->transform().SetPosition(at);
    return go;
}

// The place the quest's content gathers around, with an arrow target on the ground there.
Vec3 Site(GameObject& root, const QuestPlacement& where, std::vector<Vec3>& taken) {
    const Vec3 center = where.Center();
    // The root moves before any child exists, since moving a parent afterwards would carry its
    // children off their spots.
    root.transform().SetPosition(center);
    const Vec3 site = where.PickSpot(center, kNear, kFar, taken, 0);
    Child(root, "Site", site)->AddComponent<DefaultArrowTarget>()->distanceDrawArrow = 10;
    return site;
}

// Puts count animals of one species around a picked site. The species string does three jobs: it
// finds the definition, names each child so that kill quests can match it, and selects the model.
// An unknown species logs a warning and leaves the root unmoved and empty.
void Animals(GameObject& root, const QuestPlacement& where, const char* species, int count, float spread) {
    const Game::SpeciesDef* def = Species().FindSpecies(species);
    if (!def) {
        engine::Log::Warning(std::string("Quest content wants the species \"") + species +
                             "\", which the world content lacks; the quest has no animals");
        return;
    }
    const Vec3 center = where.Center();
    root.transform().SetPosition(center);
    std::vector<Vec3> taken;
    const Vec3 site = where.PickSpot(center, kNear, kFar, taken, 0);
    for (int i = 0; i < count; ++i) {
        // Picked around the site, not the centre: for hares, spread 8 asks for spots 1 to 8 metres
        // from it.
        GameObject* animal = Child(root, species, where.PickSpot(site, 1, spread, taken, 2));
        Game::BuildQuestAnimalBot(*animal, *def);
        animal->AddComponent<QuestSpawnerSearcher>();
        // The arrow leads to the quarry itself; one that has vanished leads nowhere.
        animal->AddComponent<DefaultArrowTarget>()->distanceDrawArrow = 10;
        if (!where.visuals) continue;
        // A species with no creature kind of the same name keeps its behaviour but gets no model
        // here.
        for (auto kind : Art::CreatureBuilder::AllKinds())
            if (Art::CreatureBuilder::Name(kind) == species)
                Art::CreatureBuilder::Build(root.engine(), kind, "Model", &animal->transform());
    }
}

// Makes one obstacle with its origin on the ground. Only the destructible kind gets a
// Destructible; the object name, tag, layer and collider are set for both.
void Prop(GameObject& root, const QuestPlacement& where, const Vec3& at, Art::PropKind kind, const Vec3& size,
          bool destructible) {
    GameObject* prop = Child(root, destructible ? "Prop" : "Stump", at);
    prop->SetTag(Game::Destroyer::interractionTag);
    prop->SetLayer(Game::Layers::Obstacle);
    auto* box = prop->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raised by half the height so the box stands on the origin: a fence 1.0 high is centred at
    // 0.5 and spans 0 to 1.0.
    box->SetCenter({0, size.y / 2, 0});
    // Stumps have no Destructible: the ram's own push and points apply to them.
    // The hit effect also starts the settle: without one a knocked prop stays physical.
    if (destructible) prop->AddComponent<Game::Destructible>()->fxName = Game::ItemNames::HIT_FX;
    if (!where.visuals) return;
    engine::ModelKit::Spawn(root.engine(), "Model", Art::Props::Mesh(kind), Vec3(0), nullptr, &prop->transform());
}

void BuildRam(GameObject& root) {
    // Rides on the deer's head: the template is this one object.
    root.SetTag("Destroyer");
    auto* ram = root.AddComponent<engine::SphereCollider>();
    // A trigger detects overlaps without blocking, so the collider itself pushes nothing; the
    // force is the one given to Destroyer below.
    ram->SetTrigger(true);
    ram->SetRadius(0.6f);
    root.AddComponent<Game::Destroyer>()->explosionForce = kRamForce;
    root.AddComponent<QuestDestroyer>();
}

void BuildYard(GameObject& yard, const QuestPlacement& where) {
    std::vector<Vec3> taken;
    const Vec3 site = Site(yard, where, taken);
    const struct {
        Art::PropKind kind;
        Vec3 size;
        bool destructible;
    } props[] = {{Art::PropKind::Fence, {2.2f, 1.0f, 0.2f}, true}, {Art::PropKind::Log, {2.4f, 0.6f, 0.6f}, true},
                 {Art::PropKind::Bench, {1.6f, 0.5f, 0.4f}, true}, {Art::PropKind::Stump, {0.7f, 0.6f, 0.7f}, false}};
    // Cycling through the four kinds gives three of each: fences at 0, 4 and 8, stumps at 3, 7 and
    // 11, so nine props are destructible and three are not.
    for (int i = 0; i < 12; ++i) {
        const auto& p = props[i % 4];
        Prop(yard, where, where.PickSpot(site, 1, 10, taken, 3), p.kind, p.size, p.destructible);
    }
}

} // namespace

// Must list the same names that RegisterQuestAnimalTemplates registers; a new template needs an
// entry in both.
const std::vector<std::string>& QuestAnimalTemplateList() {
    static const std::vector<std::string> names{N::HARES, N::ELK, N::WOLF_DEN, N::RAM, N::YARD};
    return names;
}

void RegisterQuestAnimalTemplates(engine::Engine& eng, const QuestPlacement& placement) {
    // Copied to shared ownership because the callbacks can run after the caller's placement is
    // gone.
    auto where = std::make_shared<const QuestPlacement>(placement);
    eng.RegisterTemplate(N::HARES, [where](GameObject& root) { Animals(root, *where, "Hare", 4, 8); });
    eng.RegisterTemplate(N::ELK, [where](GameObject& root) { Animals(root, *where, "Elk", 1, 3); });
    eng.RegisterTemplate(N::WOLF_DEN, [where](GameObject& root) { Animals(root, *where, "Wolf", 3, 5); });
    eng.RegisterTemplate(N::RAM, [](GameObject& root) { BuildRam(root); });
    eng.RegisterTemplate(N::YARD, [where](GameObject& root) { BuildYard(root, *where); });
}

} // namespace Fernwick::Data::Levels
