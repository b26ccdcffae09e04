/*
 * Computes a family member's health, damage, gait speeds, scale and blend shapes from its skill
 * record and the player's upgrade levels. Setup applies everything once and then subscribes, after
 * which a spent skill point or an upgrade reruns SetupUpgrades and new experience reruns SetSize.
 * Each run works the values out afresh from the record, so repeated events don't add up. OnDisable
 * drops the subscriptions.
 */
#include "game/skills/SkillUpgrade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/Animal.h"
#include "game/customization/CustomizationMate.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Skills {

using Gender = SkillData::Gender;
using CharType = SkillData::CharType;
using Menu::Upgrades::UpgradeData;

namespace {

// Looked up by name at each call, so a purchase counts at the next recompute. Without a data root
// or an upgrade of that name the level is 0 and its term drops out.
int UpgradeLevel(const char* name) {
    auto* root = Data::GameData::Instance();
    if (!root || !root->upgradeData) return 0;
    const auto* info = root->upgradeData->GetUpgradeByName(name);
    return info ? info->CurrentUpgradeLevel() : 0;
}

// Must equal the size of BlendWeights, because SetBlendShapes uses it to index both the mesh and
// the weights.
constexpr int kBlendShapeCount = 9;

} // namespace

// With the defaults a male has 0.44 of room to grow: level 1 gives 0.5, level 3 gives 0.7, and
// from level 6 on he stays at 0.94.
float SkillUpgrade::BabyScale(int level, Gender gender, float baseScale, float growthSpeed, float maleMax,
                              float femaleMax) {
    const float max = gender == Gender::Female ? femaleMax : maleMax;
    // A template whose base is above the adult size keeps its base rather than shrinking.
    const float room = std::max(0.0f, max - baseScale);
    return baseScale + std::clamp(growthSpeed * float(level - 1), 0.0f, room);
}

// Size is tested before gender, so small babies of both genders share one set: at the default
// growth, level 1 (0.5) is a fawn and level 3 (0.7) is not. The returned reference is to a static
// and stays valid.
const SkillUpgrade::BlendWeights& SkillUpgrade::BlendWeightsFor(float scale, Gender gender) {
    static const BlendWeights fawn{50, 57, 90, 100, 0, 100, 100, 100, 0};
    static const BlendWeights doe{40, 50, 0, 100, 0, 50, 0, 0, 0};
    static const BlendWeights stag{0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (scale < FAWN_SCALE_BELOW) return fawn;
    return gender == Gender::Female ? doe : stag;
}

void SkillUpgrade::Setup(SkillData::CharacterPtr record) {
    if (setuped) return;
    if (!record) {
        // setuped stays false here, so a later call with a record can still set the body up.
        engine::Log::Warning(gameObject().name() + ": no skill record to apply; the body keeps its template values");
        return;
    }
    skills = std::move(record);
    SetupUpgrades();
    SetSize();
    // Must follow SetSize, since it reads the scale set there. SetSize itself sets blend shapes
    // only for babies, so the mate gets its shapes here.
    SetBlendShapes(transform().localScale().x);
    if (auto* looks = GetComponent<Menu::Customization::CustomizationMate>()) looks->Setup(skills);
    setuped = true;
    Listen();
}

void SkillUpgrade::Listen() {
    onSkillPoints_ = skills->SkillPointsChanged.Subscribe([this] { SetupUpgrades(); });
    onXp_ = skills->XpChanged.Subscribe([this] { SetSize(); });
    onUpgraded_ = Menu::Upgrades::UpgradeController::Upgraded.Subscribe([this] { SetupUpgrades(); });
}

void SkillUpgrade::OnDisable() {
    onSkillPoints_.Reset();
    onXp_.Reset();
    onUpgraded_.Reset();
}

void SkillUpgrade::SetupUpgrades() {
    if (!skills) return;
    auto* member = GetComponent<Family::ConsortFamily>();
    if (!member) member = gameObject().AddComponent<Family::ConsortFamily>();
    // Two life points and a life upgrade at level 3 give 10 + 30 + 6 = 46.
    const float life = 5.0f * float(skills->LifeSkillPoints()) + 30.0f +
                       2.0f * float(UpgradeLevel(UpgradeData::LIFE_UPGRADE_NAME));
    member->maxHealth = life;
    member->health = life;
    // Two attack points and a power upgrade at level 3 give 1 + 0.5 + 0.6 = 2.1.
    member->damage = 0.5f * float(skills->AttackSkillPoints()) + 0.5f +
                     0.2f * float(UpgradeLevel(UpgradeData::POWER_UPGRADE_NAME));
    if (auto* animal = GetComponent<Game::Animal>()) {
        const float speed = 0.1f * float(UpgradeLevel(UpgradeData::RUNNER_UPGRADE_NAME)) +
                            0.2f * float(skills->EnergySkillPoints());
        animal->walkSpeed.position = speed;
        animal->trotSpeed.position = speed;
        animal->runSpeed.position = speed;
    }
}

// Runs on every experience change, even without a new level, and then sets the same scale again. A
// Player record matches neither branch and keeps its scale.
void SkillUpgrade::SetSize() {
    if (!skills) return;
    if (skills->charType == CharType::Baby) {
        const float s = BabyScale(skills->Level(), skills->gender, babyBaseScale, babyGrowthSpeed, maleMaxScale,
                                  femaleMaxScale);
        transform().SetLocalScale(engine::Vec3(s));
        SetBlendShapes(s);
    } else if (skills->charType == CharType::Consort) {
        transform().SetLocalScale(engine::Vec3(skills->gender == Gender::Female ? femaleMaxScale : maleMaxScale));
    }
}

void SkillUpgrade::SetBlendShapes(float scale) {
    // The search runs until a mesh is found and then keeps it; a mesh assigned beforehand is never
    // replaced, but its blend shape count is still checked below.
    if (!animalSMR) {
        for (auto* smr : gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
            if (smr->sharedMesh() && smr->sharedMesh()->blendShapeCount() >= kBlendShapeCount) {
                animalSMR = smr;
                break;
            }
        }
    }
    // A body without the deer's blend shapes (a plain stand-in) keeps its one shape.
    if (!animalSMR || !animalSMR->sharedMesh() || animalSMR->sharedMesh()->blendShapeCount() < kBlendShapeCount) return;
    const BlendWeights& w = BlendWeightsFor(scale, skills ? skills->gender : Gender::Male);
    for (int i = 0; i < kBlendShapeCount; ++i) animalSMR->SetBlendShapeWeight(i, w[size_t(i)]);
}

} // namespace Fernwick::Skills
