// A family member's body follows its skill record: health, bite and gaits from its points and
// the player's upgrades; size and the fawn's blend shapes from its level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Animal.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillUpgrade.h"
#include "game/skills/UpgradeController.h"
#include "game/skills/UpgradeData.h"
#include "tests/game/data/SaveTestSupport.h"
#include "tests/game/skills/SkillTestSupport.h"

using namespace Fernwick;
using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeData;
using Skills::SkillData;
using Skills::SkillUpgrade;
using SkillTest::GivePoints;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

namespace {

constexpr float kFrame = 1 / 60.f;

// Builds a record at the given level by paying the exact need again and again, because one AddXp
// call grants at most one level. Level 1 skips the loop. Each level gained leaves an unspent skill
// point.
SkillData::CharacterPtr Member(CharType type, Gender gender, int level) {
    auto c = std::make_shared<SkillData::CharacterSkills>("Member", type, gender);
    while (c->Level() < level) c->AddXp(c->NeedXpForLevelUp());
    return c;
}

class FamilyGrowth : public ::testing::Test {
protected:
    void SetUp() override {
        root = Data::test::CreateDataRoot(eng);
        root->upgradeData = std::make_unique<UpgradeData>(UpgradeData::Default());
        eng.Step(kFrame);
    }
    // A member's body on the generated deer model, as the family templates build it.
    SkillUpgrade* Body(bool model = true) {
        // The model goes under the member's own transform, which lets Weights find its renderer
        // among the children.
        engine::Engine::BuildScope scope(eng);
        auto* go = eng.CreateGameObject("Member");
        go->AddComponent<Game::Animal>();
        if (model) Art::CreatureBuilder::Build(eng, Art::CreatureKind::Deer, "DeerModel", &go->transform());
        return go->AddComponent<SkillUpgrade>();
    }
    void SetUpgrade(const char* name, int level) {
        root->upgradeData->GetUpgradeByName(name)->SetCurrentUpgradeLevel(level);
    }
    // Reads the nine blend shape weights in index order. Needs a body built with the model, as the
    // renderer is used unchecked.
    static std::vector<float> Weights(const SkillUpgrade& s) {
        auto* smr = s.gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
        std::vector<float> w;
        for (int i = 0; i < 9; ++i) w.push_back(smr->GetBlendShapeWeight(i));
        return w;
    }

    // Declared before the engine so that it is destroyed after it: the folder outlives the objects
    // in the engine.
    Data::test::TempDataDir dir;
    engine::Engine eng;
    Data::GameData* root = nullptr;
};

// Expected weights by shape index: the fawn look holds at level 1, and from level 2 on the sex
// picks one of the other two.
const std::vector<float> kFawn{50, 57, 90, 100, 0, 100, 100, 100, 0};
const std::vector<float> kDoe{40, 50, 0, 100, 0, 50, 0, 0, 0};
const std::vector<float> kStag(9, 0.0f);

} // namespace

TEST_F(FamilyGrowth, ABabyGrowsWithItsLevelToTheAdultSizeOfItsSex) {
    struct Case {
        int level;
        Gender gender;
        float scale;
        const std::vector<float>* shapes;
    };
    // Size starts at 0.5 and gains 0.1 a level until the cap of the sex, 0.82 for females and 0.94
    // for males. A male at level 5 is 0.5 + 4 * 0.1 = 0.9; at level 6 the sum would be 1.0, so the
    // cap applies. A female at level 5 is already capped.
    const Case cases[] = {
        {1, Gender::Female, 0.5f, &kFawn}, {2, Gender::Female, 0.6f, &kDoe},  {3, Gender::Male, 0.7f, &kStag},
        {5, Gender::Female, 0.82f, &kDoe}, {9, Gender::Female, 0.82f, &kDoe}, {5, Gender::Male, 0.9f, &kStag},
        {6, Gender::Male, 0.94f, &kStag},  {20, Gender::Male, 0.94f, &kStag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.gender == Gender::Male ? " male" : " female"));
        SkillUpgrade* body = Body();
        body->Setup(Member(CharType::Baby, c.gender, c.level));
        EXPECT_NEAR(body->transform().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(body->transform().localScale().y, c.scale, 1e-5f);
        EXPECT_EQ(Weights(*body), *c.shapes);
    }
}

TEST_F(FamilyGrowth, FeedingABabyToTheNextLevelGrowsItOutOfTheFawnLook) {
    SkillUpgrade* body = Body();
    auto baby = Member(CharType::Baby, Gender::Female, 1);
    body->Setup(baby);
    ASSERT_EQ(Weights(*body), kFawn);
    // One short of the need must leave the size alone; the single point after it completes the
    // level. Setup is not called again, so the body has to react to the record's own change.
    baby->AddXp(baby->NeedXpForLevelUp() - 1);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.5f);
    baby->AddXp(1);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.6f);
    EXPECT_EQ(Weights(*body), kDoe);
}

TEST_F(FamilyGrowth, TheMateHasTheAdultSizeOfItsSexAndKeepsItsShapes) {
    for (Gender g : {Gender::Female, Gender::Male}) {
        SkillUpgrade* body = Body();
        body->Setup(Member(CharType::Consort, g, 4));
        // Level plays no part for a mate: the baby rule would give a level 4 female 0.8, not 0.82.
        EXPECT_FLOAT_EQ(body->transform().localScale().x, g == Gender::Female ? 0.82f : 0.94f);
        // The shapes follow the mate's scale, which is past the fawn's.
        EXPECT_EQ(Weights(*body), g == Gender::Female ? kDoe : kStag);
    }
}

TEST_F(FamilyGrowth, HealthBiteAndGaitsFollowTheRecordAndThePlayersUpgrades) {
    SetUpgrade(UpgradeData::LIFE_UPGRADE_NAME, 3);
    SetUpgrade(UpgradeData::POWER_UPGRADE_NAME, 2);
    SetUpgrade(UpgradeData::RUNNER_UPGRADE_NAME, 1);
    auto mate = Member(CharType::Consort, Gender::Female, 1);
    GivePoints(*mate, SkillData::Skill::Life, 2);
    GivePoints(*mate, SkillData::Skill::Attack, 1);
    SkillUpgrade* body = Body(false);
    body->Setup(mate);
    // Body never adds this component; Setup does.
    auto* member = body->GetComponent<Family::ConsortFamily>();
    ASSERT_NE(member, nullptr) << "the body gets its follower";
    auto* animal = body->GetComponent<Game::Animal>();
    EXPECT_FLOAT_EQ(member->maxHealth, 46);
    EXPECT_FLOAT_EQ(member->health, 46);
    EXPECT_FLOAT_EQ(member->damage, 0.5f + 0.5f + 0.4f);
    // One Runner level is worth 0.1 in the gaits, and the mate has no energy points yet.
    EXPECT_FLOAT_EQ(animal->walkSpeed.position, 0.1f);
    EXPECT_FLOAT_EQ(animal->runSpeed.position, 0.1f);

    // A purchase raises health and heals; a skill point changes the gaits.
    member->health = 3;
    // One more Life level adds 2 to the maximum, 46 to 48, and the recomputation also refills the
    // health set to 3 above.
    SetUpgrade(UpgradeData::LIFE_UPGRADE_NAME, 4);
    UpgradeController::ForceUpgrade();
    EXPECT_FLOAT_EQ(member->maxHealth, 48);
    EXPECT_FLOAT_EQ(member->health, 48);
    // GivePoints has spent every point it earned, so a new level is needed first; AddSkillPoint
    // does nothing without an available point.
    mate->AddXp(mate->NeedXpForLevelUp());
    mate->AddSkillPoint(SkillData::Skill::Energy);
    EXPECT_FLOAT_EQ(animal->trotSpeed.position, 0.1f + 0.2f);

    // A disabled body follows nothing any more, and a second set-up changes nothing.
    body->SetEnabled(false);
    // Four Life levels fewer would take 8 off the maximum if the body were still listening.
    SetUpgrade(UpgradeData::LIFE_UPGRADE_NAME, 0);
    UpgradeController::ForceUpgrade();
    EXPECT_FLOAT_EQ(member->maxHealth, 48);
    // A fresh record without points would also lower the maximum, so an unchanged 48 shows that
    // the first record stays in force.
    body->Setup(Member(CharType::Consort, Gender::Male, 1));
    EXPECT_FLOAT_EQ(member->maxHealth, 48);
}

TEST_F(FamilyGrowth, ABodyWithoutTheDeerModelStillTakesItsSizeAndStats) {
    SkillUpgrade* body = Body(false);
    // No renderer exists here, so Setup must skip the blend shapes and still apply scale 0.5 + 0.1
    // = 0.6 and add the follower.
    body->Setup(Member(CharType::Baby, Gender::Male, 2));
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.6f);
    EXPECT_NE(body->GetComponent<Family::ConsortFamily>(), nullptr);
}
