/*
 * Connects the loaded content to the engine. The content is read once and gives the species and
 * plant templates their models, while WorldContentFor derives the quotas of one world from it.
 * AddWorldPool then fills the pool under the same popup keys that RegisterWorldContentTemplates
 * registers, so both must keep using those constants. Quest givers go another way: they are built
 * directly as objects, with no template or pool entry.
 */
#include "game/scenes/WorldContentSetup.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/art/Props.h"
#include "game/art/Scenery.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Layers.h"
#include "game/quests/QuestGiver.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupXp.h"
#include "game/world/ObjectPoolManager.h"
#include "game/world/WorldContent.h"
#include "game/world/WorldTemplates.h"

namespace Fernwick::Game {

// The local static is built on the first call, so the load happens then and not at program start.
// The reference stays good until the program ends.
const WorldContent& LoadedWorldContent() {
    static const WorldContent content = WorldContent::Load(WorldContent::SoundNamesFromContent());
    return content;
}

namespace {
// Compares the species name with each kind's name. A name that matches no kind gets the wolf model
// instead of an error.
Art::CreatureKind KindOf(const std::string& species) {
    for (auto k : Art::CreatureBuilder::AllKinds())
        if (Art::CreatureBuilder::Name(k) == species) return k;
    return Art::CreatureKind::Wolf;
}
// The names must match exactly. Whatever is not listed here becomes a fern.
Art::PlantKind PlantOf(const std::string& name) {
    if (name == "PlantBerryBush") return Art::PlantKind::BerryBush;
    if (name == "PlantClover") return Art::PlantKind::Clover;
    if (name == "PlantMushroom") return Art::PlantKind::Mushroom;
    if (name == "PlantFlower") return Art::PlantKind::Flower;
    return Art::PlantKind::Fern;
}
} // namespace

void RegisterWorldContentTemplates(engine::Engine& eng, bool visuals) {
    const WorldContent& content = LoadedWorldContent();
    // Assigned only with visuals; a headless run registers the same templates without model
    // builders.
    AttachSpeciesModel species;
    AttachPlantModel plants;
    if (visuals) {
        // Captures nothing, so it can be called long after this function has returned. The model
        // becomes a child of the template's root.
        species = [](engine::GameObject& root, const SpeciesDef& def) {
            Art::CreatureBuilder::Build(root.engine(), KindOf(def.name), def.name + "Model", &root.transform());
        };
        plants = [](engine::GameObject& root, const PlantDef& def) {
            engine::ModelKit::Spawn(root.engine(), def.name + "Model", Art::Scenery::Plant(PlantOf(def.name)),
                                    root.transform().position(), nullptr, &root.transform());
        };
    }
    RegisterWorldTemplates(eng, content, species, plants);

    eng.RegisterTemplate(PopupController::kPopupEntry, [](engine::GameObject& root) {
        root.AddComponent<Popup>();
        auto* text = root.engine().CreateGameObject("Text", &root.transform())->AddComponent<engine::TextMesh>();
        text->fontSize = 48;
        text->characterSize = 0.08f;
    });
    eng.RegisterTemplate(PopupController::kPopupXpEntry, [](engine::GameObject& root) {
        auto* p = root.AddComponent<PopupXp>();
        auto* text = root.engine().CreateGameObject("Text", &root.transform())->AddComponent<engine::TextMesh>();
        text->fontSize = 44;
        text->characterSize = 0.08f;
        engine::GameObject* icon = root.engine().CreateGameObject("Icon", &root.transform());
        // Half a unit left of the popup's own origin and slightly raised, beside the text.
        icon->transform().SetLocalPosition({-0.5f, 0.15f, 0});
        p->spriteRenderer = icon->AddComponent<engine::SpriteRenderer>();
    });
}

// Works on a copy, so the shared loaded content keeps its own quotas for the next world.
WorldContent WorldContentFor(const WorldOptions& options) {
    WorldContent content = LoadedWorldContent().WithQuotasScaled(options.quotaScale);
    return options.animals ? content : content.WithoutAnimals();
}

// The content passed in should be the one the world is built from, since the species and plant
// entries come from it. The popup counts, 10 and 4, are fixed here and do not follow quotaScale.
void AddWorldPool(ObjectPoolManager& pool, const WorldContent& content) {
    AddWorldPoolEntries(pool, content);
    pool.Add(PopupController::kPopupEntry, PopupController::kPopupEntry, 10);
    pool.Add(PopupController::kPopupXpEntry, PopupController::kPopupXpEntry, 4);
}

// The child objects and the links in QuestGiver are made with or without visuals, so quest code
// finds the same structure in a headless run. The index must not be negative, because it also
// picks the robe colour.
engine::GameObject* BuildQuestGiver(engine::Engine& eng, const engine::Vec3& position, int index, bool visuals) {
    engine::GameObject* giver = eng.CreateGameObject("QuestGiver" + std::to_string(index));
    giver->transform().SetPosition(position);
    auto* zone = giver->AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    // The sphere's centre is 1 above the giver's feet, so at ground level the zone reaches about
    // 3.87 (the root of 16 - 1), not the full 4.
    zone->SetRadius(4);
    zone->SetCenter({0, 1, 0});
    auto* q = giver->AddComponent<Data::Levels::QuestGiver>();
    q->questGiverTrigger = zone;

    engine::GameObject* marker = visuals ? engine::ModelKit::Spawn(eng, "Marker", Art::Props::Mesh(Art::PropKind::QuestMarker),
                                                                   position + engine::Vec3(0, 3.2f, 0), nullptr, &giver->transform())
                                         : eng.CreateGameObject("Marker", &giver->transform());
    q->billBoard = marker;
    // The marker guides the deer from afar: never dropped as too small to see.
    if (auto* r = marker->GetComponent<engine::MeshRenderer>()) r->cullWhenSmall = false;
    engine::GameObject* figure = nullptr;
    if (visuals) {
        const engine::Color robes[] = {{0.55f, 0.2f, 0.2f, 1}, {0.2f, 0.35f, 0.6f, 1}, {0.3f, 0.5f, 0.25f, 1}, {0.5f, 0.4f, 0.15f, 1}};
        // The four colours repeat: giver 5 wears the robe of giver 1.
        figure = Art::CreatureBuilder::BuildHumanoid(eng, "Giver", robes[index % 4], &giver->transform());
    } else {
        figure = eng.CreateGameObject("Giver", &giver->transform());
    }
    figure->transform().SetLocalPosition(engine::Vec3(0));
    q->giverGuyTransform = &figure->transform();

    // The portrait camera looks at the figure's face; it renders only when asked.
    engine::GameObject* camObject = eng.CreateGameObject("PortraitCamera", &giver->transform());
    camObject->transform().SetLocalPosition({0, 1.6f, 1.6f});
    // LookAt takes a world point, hence the giver's position is added, while the camera's own
    // place is local. The two agree because the giver has not been turned yet.
    camObject->transform().LookAt(position + engine::Vec3(0, 1.5f, 0));
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = 35;
    cam->SetEnabled(false);
    q->giverCamera = cam;
    return giver;
}

} // namespace Fernwick::Game
