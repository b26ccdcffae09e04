// The quest arrow: which target it chooses, when it chooses again, and when it hides.
#include <gtest/gtest.h>

#include "game/quests/ActiveArrowTarget.h"
#include "game/quests/DefaultArrowTarget.h"
#include "game/quests/QuestArrow.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick::Data::Levels;
using engine::Vec3;

namespace {

// Holds the arrow component, the separate model it shows and turns, and a content object that
// targets hang under. A test adds targets, passes content to Enable and lets time run before it
// looks at the choice or the model.
struct ArrowWorld : Fernwick::QuestTest::World {
    QuestArrow* arrow = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* content = nullptr;

    ArrowWorld() : World(nullptr, false) {
        // Components made in a build scope wake when it ends, so arrowTransform is already set
        // when QuestArrow wakes.
        engine::Engine::BuildScope scope(eng);
        arrow = eng.CreateGameObject("QuestController")->AddComponent<QuestArrow>();
        model = eng.CreateGameObject("ArrowModel");
        // Starts hidden, so a visible model later can only be the arrow's doing.
        model->SetActive(false);
        arrow->arrowTransform = &model->transform();
        content = eng.CreateGameObject("Content");
    }
    DefaultArrowTarget* Target(const char* name, const Vec3& at) {
        engine::Engine::BuildScope scope(eng);
        auto* go = eng.CreateGameObject(name, &content->transform());
        go->transform().SetPosition(at);
        return go->AddComponent<DefaultArrowTarget>();
    }
    // Turns a null target into the word none, so tests can compare names without checking the
    // pointer first.
    std::string Chosen() const {
        engine::Transform* t = arrow->CurrentTarget();
        return t ? t->gameObject().name() : "none";
    }
};

} // namespace

TEST(QuestArrow, PointsAtTheNearerOfTwoTargetsAndHidesWithinTheTargetsDistance) {
    ArrowWorld w;
    w.Target("Far", {0, 0, 20});
    w.Target("Near", {10, 0, 0});
    w.arrow->Enable({w.content});
    w.Seconds(0.1f);
    EXPECT_EQ(w.Chosen(), "Near");
    EXPECT_TRUE(w.model->activeSelf());
    EXPECT_GT(w.model->transform().forward().x, 0.99f) << "turned toward the nearer target";

    w.model->transform().SetPosition({4, 0, 0});  // 6 from Near, inside its 7
    w.Seconds(QuestArrow::RECHOOSE_SECONDS);
    EXPECT_EQ(w.Chosen(), "Near");
    EXPECT_FALSE(w.model->activeSelf());
}

TEST(QuestArrow, ChoosesAgainOnlyEveryRechoosePeriod) {
    ArrowWorld w;
    DefaultArrowTarget* near = w.Target("Near", {10, 0, 0});
    w.Target("Far", {0, 0, 20});
    w.arrow->Enable({w.content});
    w.Seconds(0.5f);
    near->isActive = false;
    // The model is now 5 from Far and about 18 from Near, which is also switched off. Both reasons
    // to change hold, yet at 1.0 s the old choice must stand.
    w.model->transform().SetPosition({0, 0, 15});  // the other is nearer now as well
    w.Seconds(0.5f);
    EXPECT_EQ(w.Chosen(), "Near") << "kept between re-choices";
    // Brings the total to 1.4 s, past the re-choice at 1.2 s.
    w.Seconds(0.4f);
    EXPECT_EQ(w.Chosen(), "Far") << "passed over at the re-choice 1.2 s after the start";
}

TEST(QuestArrow, HidesAndStaysIdleWhenTheLastActiveTargetGoesOff) {
    ArrowWorld w;
    DefaultArrowTarget* only = w.Target("Only", {10, 0, 0});
    w.arrow->Enable({w.content});
    w.Seconds(0.1f);
    ASSERT_TRUE(w.model->activeSelf());
    only->isActive = false;
    // With the 0.1 s before, this passes the first re-choice, where the inactive target is
    // noticed.
    w.Seconds(1.3f);
    EXPECT_FALSE(w.arrow->HasTargets());
    EXPECT_FALSE(w.model->activeSelf());
    only->isActive = true;
    // Long enough for two more periods, so an arrow that was still looking would have found the
    // target again.
    w.Seconds(3);
    EXPECT_EQ(w.Chosen(), "none") << "not looked for again until the next quest";
    EXPECT_FALSE(w.model->activeSelf());
}

TEST(QuestArrow, ContentWithoutTargetsOrWithOnlyInactiveOnesLeavesTheArrowAsItWas) {
    ArrowWorld w;
    engine::GameObject* hidden = nullptr;
    {
        // The object is switched off before the scope ends, so its target component never gets to
        // wake while active.
        engine::Engine::BuildScope scope(w.eng);
        hidden = w.eng.CreateGameObject("Hidden", &w.content->transform());
        hidden->AddComponent<ActiveArrowTarget>();
        hidden->SetActive(false);
    }
    // The null entry checks that a missing content object is passed over.
    w.arrow->Enable({w.content, nullptr});
    w.Seconds(0.1f);
    EXPECT_FALSE(w.model->activeSelf());
    EXPECT_TRUE(w.arrow->Targets().empty()) << "an inactive object's target never joins";
    hidden->SetActive(true);
    // Waking the object after Enable must not add its target, even once a whole period has passed.
    w.Seconds(2);
    EXPECT_EQ(w.Chosen(), "none");
}

TEST(QuestArrow, DisableHidesTheArrowAndForgetsTheTargets) {
    ArrowWorld w;
    w.Target("Near", {10, 0, 0});
    w.arrow->Enable({w.content});
    w.Seconds(0.1f);
    ASSERT_TRUE(w.model->activeSelf());
    w.arrow->Disable();
    // The target is still active, so a choice made after Disable would show up within these two
    // seconds.
    w.Seconds(2);
    EXPECT_FALSE(w.model->activeSelf());
    EXPECT_EQ(w.Chosen(), "none");
}
