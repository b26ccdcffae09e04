#pragma once
// Applies a family member's skill record (the mate's or a baby's) to its body: health and bite
// from its skill points and the player's life and power upgrades, gait speeds from its energy
// points and the runner upgrade, body size from its level (babies grow) and the face and body
// blend shapes that make a small baby look like a fawn. It follows the record's skill-point
// and experience changes and every upgrade purchase. The player's own body is the stat
// calculator's (PlayerUpgrades).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/skills/SkillData.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Fernwick::Skills {

class SkillUpgrade : public engine::Component {
public:
    // Blend shape weights (0 … 100) in the deer body's order: Belly, Neck, Eyes, Ears, Face1,
    // Face2, Feet, Tail, DeerBelly.
    using BlendWeights = std::array<float, 9>;
    // Below this scale a baby has the fawn's face and body.
    static constexpr float FAWN_SCALE_BELOW = 0.6f;

    // Construction defaults that template data may override.
    float babyBaseScale = 0.5f;
    float babyGrowthSpeed = 0.1f;  // scale gained per level
    float maleMaxScale = 0.94f;
    float femaleMaxScale = 0.82f;
    float MaleMaxScale() const { return maleMaxScale; }
    float FemaleMaxScale() const { return femaleMaxScale; }

    // The body's mesh whose blend shapes are set; the first skinned mesh with the deer's
    // blend shapes under this object when not given.
    engine::SkinnedMeshRenderer* animalSMR = nullptr;
    SkillData::CharacterPtr skills;
    bool setuped = false;

    // Once per component: takes the record, applies it, and follows its changes.
    void Setup(SkillData::CharacterPtr record);
    // Health, bite and gait speeds (also heals the member fully).
    void SetupUpgrades();
    // Scale by level for a baby, the adult size of its gender for the mate.
    void SetSize();

    // What the rules give; pure, for the body code and tests.
    static float BabyScale(int level, SkillData::Gender gender, float baseScale, float growthSpeed, float maleMax,
                           float femaleMax);
    static const BlendWeights& BlendWeightsFor(float scale, SkillData::Gender gender);

    void OnDisable() override;

private:
    void SetBlendShapes(float scale);
    void Listen();

    engine::Subscription onSkillPoints_;
    engine::Subscription onXp_;
    engine::Subscription onUpgraded_;
};

} // namespace Fernwick::Skills
