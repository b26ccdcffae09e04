// Taking a mate at a candidate, making babies, and placing the saved family beside the deer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Random.h"
#include "game/core/GameState.h"
#include "tests/support/SaveWrites.h"
#include "game/family/Consort.h"
#include "game/family/ConsortFamily.h"
#include "game/skills/SkillUpgrade.h"
#include "game/world/Bot.h"
#include "tests/game/family/FamilyTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::FamilyTest;
using Family::FamilyController;

namespace {

// Compares the name with the texts of the numbered keys, counted from 1 up to and including
// NAME_KEYS. For the prefix female the first key is female1.
bool HasKeyText(const std::string& name, const char* prefix) {
    for (int i = 1; i <= FamilyController::NAME_KEYS; ++i)
        if (name == Localization::LocalizationService::GetTextByKey(prefix + std::to_string(i))) return true;
    return false;
}

// A candidate body standing at `at`, as the candidate spawner places it.
Family::Consort* PlaceCandidate(FamilyWorld& w, const engine::Vec3& at) {
    // Spawn may give nothing, and that null is passed on, so a caller has to check the result
    // before using it.
    engine::GameObject* body = w.family.candidates->Spawn(at, Family::FamilySpawner::CONSORT);
    return body ? body->GetComponent<Family::Consort>() : nullptr;
}

// The position changes at once, then a fifth of a second runs so that a candidate can notice the
// deer coming or going.
void MoveDeer(FamilyWorld& w, const engine::Vec3& to) {
    w.player->transform().SetPosition(to);
    w.Seconds(0.2f);
}

} // namespace

TEST(Family, TheMateIsOfTheOtherSexAndNamedFromItsList) {
    for (Gender mine : {Gender::Male, Gender::Female}) {
        SCOPED_TRACE(mine == Gender::Male ? "male player" : "female player");
        // The player's sex is set before the family's part starts, and the mate's is then expected
        // to be the opposite.
        FamilyWorld w([mine](Data::GameData& d) { d.skillData->GetPlayerStats()->gender = mine; });
        auto mate = w.family.controller->AddConsort();
        ASSERT_NE(mate, nullptr);
        EXPECT_EQ(mate->charType, CharType::Consort);
        EXPECT_EQ(mate->gender, mine == Gender::Male ? Gender::Female : Gender::Male);
        EXPECT_TRUE(HasKeyText(mate->Name(), mine == Gender::Male ? "female" : "male")) << mate->Name();
        EXPECT_EQ(mate->Level(), 1);
        EXPECT_TRUE(test_support::SavedFileExists(w.dir.SaveFile())) << "the mate is saved at once";
        // A second mate is never taken.
        EXPECT_EQ(w.family.controller->AddConsort(), nullptr);
        EXPECT_EQ(w.Count(CharType::Consort), 1);
    }
}

TEST(Family, TouchingACandidateOffersTheButtonAndPressingItMakesTheFamily) {
    FamilyWorld w;
    const engine::Vec3 spot = w.player->transform().position() + engine::Vec3(20, 0, 0);
    Family::Consort* candidate = PlaceCandidate(w, spot);
    ASSERT_NE(candidate, nullptr);
    // The body is kept by reference because taking the mate removes the Consort component from it;
    // after the click the candidate pointer is no longer used.
    engine::GameObject& body = candidate->gameObject();
    w.Seconds(0.1f);
    ASSERT_NE(candidate->fx, nullptr);
    EXPECT_TRUE(candidate->fx->activeSelf()) << "a candidate shows its mark";
    EXPECT_FALSE(w.Shown("MakeFamilyButton"));

    // Read from the body after the wait, since it need not stand exactly at the spot asked for.
    const engine::Vec3 at = body.transform().position();
    MoveDeer(w, at + engine::Vec3(1, 0, 0));
    ASSERT_TRUE(w.Shown("MakeFamilyButton"));
    MoveDeer(w, at + engine::Vec3(30, 0, 0));
    EXPECT_FALSE(w.Shown("MakeFamilyButton")) << "the button goes when the deer walks away";
    MoveDeer(w, at + engine::Vec3(1, 0, 0));

    w.Click("MakeFamilyButton");
    w.Seconds(0.1f);
    EXPECT_FALSE(w.Shown("MakeFamilyButton"));
    EXPECT_EQ(w.Count(CharType::Consort), 1);
    EXPECT_EQ(body.GetComponent<Family::Consort>(), nullptr) << "no longer a candidate";
    EXPECT_EQ(body.GetComponent<Game::Bot>(), nullptr) << "never handed back to the pool";
    EXPECT_EQ(w.family.candidates->SpawnedCount(), 0);
    EXPECT_EQ(w.family.candidates->maxObjectCount, 0) << "no new candidate once there is a mate";
    auto* upgrade = body.GetComponent<Skills::SkillUpgrade>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->setuped);
    // The body must point to the very record the list holds, or points spent on the mate would not
    // reach this body.
    EXPECT_EQ(upgrade->skills, w.Skills().GetCharsOfType(CharType::Consort).front());
    EXPECT_NE(body.GetComponent<Family::ConsortFamily>(), nullptr) << "the mate follows the deer";
    EXPECT_TRUE(test_support::SavedFileExists(w.dir.SaveFile()));
}

TEST(Family, BabiesNeedTheLevelThatRisesWithEachAndStopAtFour) {
    struct Case {
        int babies, level;
        bool allowed;
        const char* refusal;
        bool hidden;
    };
    // The level asked for is 3, 6, 10 and 20 for the first to the fourth baby, and each is tried
    // one level below and exactly at it. With four babies even level 99 does not help, but the
    // button stays and gives a reason; with five there is neither reason nor button.
    const Case cases[] = {
        {0, 2, false, "familyMustBeAtLvl3", false},  {0, 3, true, nullptr, false},
        {1, 5, false, "familyMustBeAtLvl6", false},  {1, 6, true, nullptr, false},
        {2, 9, false, "familyMustBeAtLvl10", false}, {2, 10, true, nullptr, false},
        {3, 19, false, "familyMustBeAtLvl20", false}, {3, 20, true, nullptr, false},
        {4, 99, false, "familyCantHaveChildrenNow", false}, {5, 99, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.babies << " babies at level " << c.level);
        auto p = FamilyController::CanMakeBaby(c.babies, c.level);
        EXPECT_EQ(p.allowed, c.allowed);
        EXPECT_EQ(p.hideButton, c.hidden);
        // A null key is read as an empty text on both sides, because a std::string must not be
        // built from null.
        EXPECT_EQ(p.refusalKey ? std::string(p.refusalKey) : "", c.refusal ? std::string(c.refusal) : "");
        // Only the level refusals name the player.
        EXPECT_EQ(p.withPlayerName, c.refusal && c.babies < 4);
    }
}

TEST(Family, EachBabyIsSavedPlacedBesideTheDeerAndNamedApartFromEveryone) {
    for (uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        FamilyWorld w;
        // Seeding comes after the world is built, so draws made while building do not shift the
        // numbers the family gets.
        engine::Random::InitState(seed);
        EXPECT_EQ(w.family.controller->MakeBaby(), nullptr) << "no baby without a mate";
        ASSERT_NE(w.family.controller->AddConsort(), nullptr);
        const engine::Vec3 deer = w.player->transform().position();
        for (int made = 0; made < FamilyController::MAX_BABIES; ++made) {
            // The file is removed before each baby, so finding it again below shows that making
            // this baby wrote it.
            test_support::RemoveSavedFile(w.dir.SaveFile());
            // The deer gains no experience here, yet the babies are made: the level rule is
            // applied before the button's call, while MakeBaby itself holds to the mate and the
            // number of babies.
            auto baby = w.family.controller->MakeBaby();
            ASSERT_NE(baby, nullptr);
            EXPECT_EQ(baby->charType, CharType::Baby);
            EXPECT_TRUE(test_support::SavedFileExists(w.dir.SaveFile()));
            w.Seconds(0.05f);
            // Without the flag a baby that got no body would pass, since the checks in the loop
            // would not run for it.
            bool placed = false;
            for (auto* body : w.eng.FindObjectsOfType<Skills::SkillUpgrade>()) {
                if (body->skills != baby) continue;
                placed = true;
                const engine::Vec3 at = body->transform().position();
                // The baby stands one to four units from the deer toward lower x, on the same z.
                // For a deer at x 10 that is between 6 and 9; the small margin takes up float
                // rounding.
                EXPECT_GE(deer.x - at.x, 1 - 1e-3f);
                EXPECT_LE(deer.x - at.x, 4 + 1e-3f);
                EXPECT_NEAR(at.z, deer.z, 1e-3f);
                EXPECT_EQ(body->GetComponent<Game::Bot>(), nullptr);
                EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.5f) << "a new baby is a fawn";
            }
            EXPECT_TRUE(placed);
        }
        // Names gives a set, in which equal names fall together, so a shared name would make it
        // smaller than the list.
        EXPECT_EQ(w.Names().size(), w.Skills().characters.size()) << "no two members share a name";
        EXPECT_EQ(w.family.controller->MakeBaby(), nullptr) << "never a fifth";
        EXPECT_EQ(w.Count(CharType::Baby), FamilyController::MAX_BABIES);
    }
}

TEST(Family, TheSavedFamilyStandsBesideTheDeerWhenTheSceneStarts) {
    FamilyWorld w([](Data::GameData& d) {
        auto add = [&](const char* name, CharType type, Gender g, int xp) {
            auto c = std::make_shared<SkillData::CharacterSkills>(name, type, g);
            c->AddXp(xp);
            d.skillData->characters.AddRange(std::vector{c});
        };
        add("Mate", CharType::Consort, Gender::Female, 0);
        add("Little", CharType::Baby, Gender::Male, 0);
        // The 100 points of experience set Older apart from Little; they show below as a scale of
        // 0.6 against 0.5.
        add("Older", CharType::Baby, Gender::Female, 100);
    });
    w.Seconds(0.1f);
    const engine::Vec3 deer = w.player->transform().position();
    std::map<std::string, Skills::SkillUpgrade*> bodies;
    for (auto* body : w.eng.FindObjectsOfType<Skills::SkillUpgrade>())
        if (body->skills) bodies[body->skills->Name()] = body;
    // The deer is not among the bodies with a record, which leaves Mate, Little and Older.
    ASSERT_EQ(bodies.size(), 3u);
    const engine::Vec3 mate = bodies["Mate"]->transform().position();
    // The mate stands two units toward higher x, on the opposite side of the deer from the babies.
    EXPECT_NEAR(mate.x - deer.x, 2, 1e-3f);
    EXPECT_EQ(bodies["Mate"]->GetComponent<Family::Consort>(), nullptr) << "the placed mate is no candidate";
    EXPECT_FLOAT_EQ(bodies["Mate"]->transform().localScale().x, 0.82f);
    EXPECT_FLOAT_EQ(bodies["Little"]->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bodies["Older"]->transform().localScale().x, 0.6f);
    for (const char* baby : {"Little", "Older"}) {
        const float d = deer.x - bodies[baby]->transform().position().x;
        EXPECT_TRUE(d >= 1 - 1e-3f && d <= 4 + 1e-3f) << baby << " at " << d;
    }
    EXPECT_EQ(w.family.candidates->maxObjectCount, 0);
}

TEST(Family, AMemberLeftFarBehindIsBroughtBackBehindTheDeer) {
    FamilyWorld w([](Data::GameData& d) {
        d.skillData->characters.AddRange(
            std::vector{std::make_shared<SkillData::CharacterSkills>("Mate", CharType::Consort, Gender::Female)});
    });
    w.Seconds(0.1f);
    auto* mate = w.eng.FindObjectOfType<Family::ConsortFamily>();
    ASSERT_NE(mate, nullptr);
    const engine::Vec3 far = w.player->transform().position() + engine::Vec3(0, 0, 150);
    w.player->transform().SetPosition(far);
    // A whole catch-up period and half a second more leave time for a member to be fetched after
    // the jump.
    w.Seconds(Family::ConsortFamily::CATCH_UP_PERIOD + 0.5f);
    const engine::Vec3 gap = mate->transform().position() - w.player->transform().position();
    // Height is left out of the distance. The jump opened a gap of about 150 along z, so a value
    // under 6 shows that it was closed again.
    EXPECT_LT(std::hypot(gap.x, gap.z), 6.0f) << "the member stands behind the deer again";
}
