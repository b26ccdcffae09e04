// The level-up window as the world scene builds it, over the level-end screen of the quests.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelUpMenu.h"
#include "tests/support/SaveWrites.h"
#include "tests/game/family/FamilyTestSupport.h"

using namespace Fernwick;
using FamilyTest::FamilyWorld;

namespace {

std::string TextOf(const FamilyWorld& w, const char* name) { return w.eng.Find(name)->GetComponent<engine::Text>()->text; }

// The window was (re)opened: the close button is locked again for its first second.
bool Reopened(const FamilyWorld& w) { return w.Shown("LevelUpWindow") && !w.family.levelUp->canClose; }

} // namespace

TEST(LevelUpMenu, EachNewLevelOpensTheWindowPausesBadgesAndSaves) {
    FamilyWorld w;
    auto me = w.Me();
    ASSERT_FALSE(w.Shown("LevelUpWindow"));
    ASSERT_FALSE(w.Shown("LevelUpMark"));

    // 500 at level 1 is enough for three levels, but each call gains one.
    me->AddXp(500);
    EXPECT_TRUE(Reopened(w));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(w.Shown("LevelUpMark"));
    EXPECT_TRUE(test_support::SavedFileExists(w.dir.SaveFile()));
    EXPECT_EQ(TextOf(w, "LevelUpMessage"),
              me->Name() + " " + Localization::LocalizationService::GetTextByKey("getLvl") + " 2");
    EXPECT_EQ(TextOf(w, "NextLevelValue"), "150");

    // Not closable during its first second of real time, even with the game paused.
    w.Seconds(0.5f);
    w.Click("LevelUpCloseButton");
    EXPECT_TRUE(w.Shown("LevelUpWindow"));
    w.Seconds(0.6f);
    w.Click("LevelUpCloseButton");
    EXPECT_FALSE(w.Shown("LevelUpWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(w.Shown("LevelUpMark")) << "the badge waits for the family screen";

    me->AddXp(1);
    EXPECT_TRUE(Reopened(w));
    EXPECT_EQ(TextOf(w, "LevelUpMessage").back(), '3');
    EXPECT_EQ(TextOf(w, "NextLevelValue"), "225");

    // A level reached while it shows restarts it: locked again, with the new level.
    w.Seconds(1.2f);
    ASSERT_TRUE(w.family.levelUp->canClose);
    me->AddXp(1);
    EXPECT_TRUE(Reopened(w));
    EXPECT_EQ(TextOf(w, "LevelUpMessage").back(), '4');

    // Experience that completes no level shows nothing.
    w.Seconds(1.2f);
    w.Click("LevelUpCloseButton");
    me->AddXp(1);
    EXPECT_FALSE(w.Shown("LevelUpWindow"));
}

TEST(LevelUpMenu, ALevelFromAQuestRewardLeavesTheGamePausedUnderTheLevelEndScreen) {
    FamilyWorld w;
    w.screens.winMenu->winMenu->SetActive(true);
    w.time->Pause();
    w.Me()->AddXp(w.Me()->NeedXpForLevelUp());
    ASSERT_TRUE(w.Shown("LevelUpWindow"));
    w.Seconds(1.1f);
    w.Click("LevelUpCloseButton");
    EXPECT_FALSE(w.Shown("LevelUpWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level-end screen still waits for its button";
}
