// The HUD's counters and bars against the data and the deer.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HUDController.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick;
using QuestTest::World;

namespace {

// Builds the real HUD on the test world's canvas, without the end and pause screens, and runs one
// frame before the test changes any data.
struct Hud : ::testing::Test {
    World w{nullptr, /*withScreens=*/false};
    Game::HUDController* hud = nullptr;
    void SetUp() override {
        hud = Game::BuildHud(*w.canvas, w.player);
        w.eng.Step(QuestTest::kFrame);
    }
    std::shared_ptr<Skills::SkillData::CharacterSkills> Skills() const { return w.root->skillData->GetPlayerStats(); }
    // The bar is drawn by stretching its right anchor, so the anchor's x is the filled share from
    // 0 to 1.
    float XpShare() const { return hud->xpBottomImageRectTransform->anchorMax().x; }
};

// Alpha is left out, and the tolerance allows for a tween sampled a frame away from its exact
// peak.
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

} // namespace

TEST_F(Hud, ACoinChangeShowsTheCountAndFlashesGreenAndBack) {
    w.Seconds(1);  // the flash of the first showing
    engine::Color rest = hud->coinsText->color();
    w.root->moneyData->SetMoney(50);
    EXPECT_EQ(hud->coinsText->text, "50");
    // At 0.3 s the flash is at full green, and 0.15 s later it is on its way back. A flash that
    // took the colour it found at that moment as its resting colour would leave the text tinted.
    w.Seconds(0.3f);
    auto c = hud->coinsText->color();
    EXPECT_TRUE(Near(c, engine::Color::Green())) << c.r << " " << c.g << " " << c.b;
    // A second change half way must still end at the resting colour.
    w.Seconds(0.15f);
    w.root->moneyData->SetMoney(45);
    w.Seconds(0.7f);
    EXPECT_EQ(hud->coinsText->text, "45");
    EXPECT_TRUE(Near(hud->coinsText->color(), rest));
    w.root->moneyData->SetFood(7);
    EXPECT_EQ(hud->foodText->text, "7");
}

TEST_F(Hud, HealthAtOrBelowZeroReportsDeathOnEveryChangeAndEmptiesTheBar) {
    int deaths = 0;
    w.hub->Dead.AddCallback([&] { ++deaths; });
    w.player->SetHealth(50);
    EXPECT_FLOAT_EQ(hud->healthImage->fillAmount(), 0.5f);
    // Still above zero, so this change must not count as a death; only the two that follow do.
    w.player->SetHealth(3);
    w.player->SetHealth(-2);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(hud->healthImage->fillAmount(), 0.0f);
    w.player->SetHealth(-4);
    EXPECT_EQ(deaths, 2);
    w.player->SetMaxEnergy(20);
    w.player->SetEnergy(5);
    EXPECT_FLOAT_EQ(hud->energyImage->fillAmount(), 0.25f);
}

TEST_F(Hud, TheExperienceBarShowsTheShareOfTheLevelAlsoAfterALevelUpAndAfterBeingHidden) {
    auto skills = Skills();
    ASSERT_NE(skills, nullptr);
    int need = skills->NeedXpForLevelUp();
    skills->AddXp(need / 2);
    EXPECT_NEAR(XpShare(), float(need / 2) / float(need), 1e-5f);
    EXPECT_FLOAT_EQ(hud->xpBottomImageRectTransform->anchorMin().x, 0.0f) << "the bar grows from the left";

    // Makes the total exactly need + 3, also for an odd need: with 25, 12 came first and 16 now
    // give 28. The level takes 25 and 3 remain, measured against the new level's need.
    skills->AddXp(need - need / 2 + 3);
    ASSERT_EQ(skills->Level(), 2);
    EXPECT_NEAR(XpShare(), 3.0f / float(skills->NeedXpForLevelUp()), 1e-5f);

    // A mini-game hides the main canvas and shows it again.
    w.canvas->SetActive(false);
    w.eng.Step(QuestTest::kFrame);
    w.canvas->SetActive(true);
    w.eng.Step(QuestTest::kFrame);
    skills->AddXp(2);
    // The 3 points left over plus these 2 make 5. A HUD that lost its subscription while hidden
    // would still show the old share.
    EXPECT_NEAR(XpShare(), 5.0f / float(skills->NeedXpForLevelUp()), 1e-5f);
    // Showing the canvas again must not add a second handler beside the first.
    EXPECT_EQ(skills->XpChanged.Count(), 1u) << "subscribed once after showing again";
}

TEST_F(Hud, ExperienceBeyondTheNextLevelShowsAFullBarUntilTheNextCallGivesThatLevel) {
    auto skills = Skills();
    ASSERT_NE(skills, nullptr);
    // Four times the need, less the one level taken, leaves three times the old need. That is more
    // than the next level asks, so the raw share would pass 1 and has to be capped.
    skills->AddXp(skills->NeedXpForLevelUp() * 4);  // one level per call; the rest stays
    ASSERT_GT(skills->CurrentXp(), skills->NeedXpForLevelUp());
    EXPECT_FLOAT_EQ(XpShare(), 1.0f);
}

TEST_F(Hud, TheCountdownReadsMinutesAndSecondsAndStopsWithoutDecidingAnything) {
    int outcomes = 0;
    w.hub->Win.AddCallback([&] { ++outcomes; });
    w.hub->Lose.AddCallback([&] { ++outcomes; });
    hud->StartTimer(65);
    w.eng.Step(QuestTest::kFrame);
    EXPECT_TRUE(hud->levelTimerText->gameObject().activeSelf());
    EXPECT_EQ(hud->levelTimerText->text, "1:05");
    // Slightly over one second, so the display has surely passed the change to 1:04.
    w.Seconds(1.02f);
    EXPECT_EQ(hud->levelTimerText->text, "1:04");
    engine::Time::SetTimeScale(0);
    w.Seconds(3);
    EXPECT_EQ(hud->levelTimerText->text, "1:04") << "a paused game pauses the countdown";
    engine::Time::SetTimeScale(1);
    hud->StopTimer();
    EXPECT_FALSE(hud->levelTimerText->gameObject().activeSelf());
    // Longer than the whole 65 s countdown, so a timer that went on running unseen would have
    // reached its end by now.
    w.Seconds(70);
    EXPECT_EQ(outcomes, 0);
}
