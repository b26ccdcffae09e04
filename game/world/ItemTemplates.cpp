/*
 * Registers builders that assemble pickups, breakable props and their hit effect on an empty root
 * object, and lists the pool entries that copy some of them. The builders run later, when a
 * template is instantiated, so registration must come before the pool creates its copies; an entry
 * without its template stays empty. The props get templates here but no pool entries.
 */
#include "game/world/ItemTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelKit.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Props.h"
#include "game/core/Layers.h"
#include "game/world/CoinItem.h"
#include "game/world/Destructible.h"
#include "game/world/HealthPackItem.h"
#include "game/world/ItemSpin.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {
namespace {

using engine::Vec3;

constexpr float kPickupHeight = 0.8f;  // model centre above the ground, metres

// The offset is applied as a local position after parenting, so it is measured from the root
// wherever the root stands.
engine::GameObject* AddModel(engine::GameObject& root, Art::PropKind kind, const Vec3& local) {
    engine::GameObject* model = engine::ModelKit::Spawn(root.engine(), "Model", Art::Props::Mesh(kind), Vec3(0),
                                                        nullptr, &root.transform());
    model->transform().SetLocalPosition(local);
    return model;
}

// The trigger and the item sit on the root while the spin sits on the child model, so turning and
// bobbing never move the collider. The sphere spans 0.2 to 1.4 m above the root.
template <class Item>
void BuildPickup(engine::GameObject& root, Art::PropKind kind, float spin, bool visuals) {
    root.SetLayer(Layers::Pickup);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(0.6f);
    trigger->SetCenter({0, kPickupHeight, 0});
    root.AddComponent<Item>();
    if (!visuals) return;
    AddModel(root, kind, {0, kPickupHeight, 0})->AddComponent<ItemSpin>()->degreesPerSecond = spin;
}

void BuildProp(engine::GameObject& root, Art::PropKind kind, const Vec3& size, bool visuals) {
    root.SetTag(ItemNames::DESTRUCTIBLE_TAG);
    root.SetLayer(Layers::Obstacle);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // A box is placed by its centre, so half the height rests it on the root's ground level: the
    // 1.0 m fence is centred at 0.5.
    box->SetCenter({0, size.y / 2, 0});
    root.AddComponent<Destructible>()->fxName = ItemNames::HIT_FX;
    if (visuals) AddModel(root, kind, Vec3(0));
}

void BuildHitFx(engine::GameObject& root, bool visuals) {
    // The template still exists without visuals, so a pool can hand out an empty effect object.
    if (!visuals) return;
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;  // played by the prop at each acquisition
    burst->startColor = {0.62f, 0.45f, 0.26f, 1};
    burst->startSize = 0.18f;
    burst->startSpeed = 3.5f;
    burst->startLifetime = 0.7f;
    burst->gravity = 9;
    burst->spread = 0.9f;
    burst->burstCount = 18;
    burst->duration = 0.1f;
}

} // namespace

// The visuals flag is captured by value because the builders outlive this call.
void RegisterItemTemplates(engine::Engine& eng, bool visuals) {
    eng.RegisterTemplate(ItemNames::COIN, [visuals](engine::GameObject& root) {
        BuildPickup<CoinItem>(root, Art::PropKind::Coin, 180, visuals);
    });
    eng.RegisterTemplate(ItemNames::HEALTH_PACK, [visuals](engine::GameObject& root) {
        BuildPickup<HealthPackItem>(root, Art::PropKind::HealthPack, 60, visuals);
    });
    eng.RegisterTemplate(ItemNames::DESTRUCTIBLE_FENCE, [visuals](engine::GameObject& root) {
        BuildProp(root, Art::PropKind::Fence, {2.2f, 1.0f, 0.2f}, visuals);
    });
    eng.RegisterTemplate(ItemNames::DESTRUCTIBLE_BENCH, [visuals](engine::GameObject& root) {
        BuildProp(root, Art::PropKind::Bench, {1.6f, 0.5f, 0.4f}, visuals);
    });
    eng.RegisterTemplate(ItemNames::DESTRUCTIBLE_LOG, [visuals](engine::GameObject& root) {
        BuildProp(root, Art::PropKind::Log, {2.4f, 0.6f, 0.6f}, visuals);
    });
    eng.RegisterTemplate(ItemNames::HIT_FX, [visuals](engine::GameObject& root) { BuildHitFx(root, visuals); });
}

void AddItemPoolEntries(ObjectPoolManager& pool, int scale) {
    // Zero or a negative scale still yields the base counts of 12, 4 and 5; a scale of 2 gives 24,
    // 8 and 10.
    scale = std::max(1, scale);
    pool.Add(ItemNames::COIN, ItemNames::COIN, 12 * scale);
    pool.Add(ItemNames::HEALTH_PACK, ItemNames::HEALTH_PACK, 4 * scale);
    pool.Add(ItemNames::HIT_FX, ItemNames::HIT_FX, 5 * scale);
}

} // namespace Fernwick::Game
