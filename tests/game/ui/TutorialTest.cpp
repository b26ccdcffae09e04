// The first play's lessons: each step waits for the action it teaches, and the end is saved.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Controls.h"
#include "game/scenes/HudCanvas.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/ui/GameMessage.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UiKit.h"
#include "tests/game/customization/CustomizationTestSupport.h"

using namespace Fernwick;
using Fernwick::Test::CustomizationWorld;
using Fernwick::Test::kDt;
using Game::Tutorial;

namespace {

// The world's HUD and tutorial over a data root; the tutorial is due unless told otherwise.
struct Lessons {
    // Picks the constructor that leaves both flags alone, so a second world can show what an
    // earlier one saved.
    struct FromSave {};
    CustomizationWorld w{false};
    Tutorial* tutorial = nullptr;
    engine::Transform* knob = nullptr;

    // The flags are written before Build, because Build also steps the engine past the moment when
    // the tutorial either starts or stays off.
    explicit Lessons(bool firstLaunch = false, bool showTutorial = true, bool family = false) {
        w.looks().firstLaunch = firstLaunch;
        w.looks().showTutorial = showTutorial;
        Build(family);
    }
    // With the flags the save file holds.
    explicit Lessons(FromSave) { Build(false); }

    void Build(bool family) {
        engine::Canvas* hud = Game::BuildMainCanvas(w.eng);
        if (family) {
            engine::Engine::BuildScope scope(w.eng);
            familyOpen = Menu::UiKit::Button(hud->transform(), "FamilyButton", "", Menu::Centered({0, 0}, {80, 80}));
            familyClose = Menu::UiKit::Button(hud->transform(), "FamilyClose", "", Menu::Centered({0, 90}, {80, 80}));
        }
        tutorial = Game::BuildTutorial(*hud, *w.time);
        // Both stay null without a family, and the tutorial then leaves out steps 6 and 7. They
        // are handed over before Run, so they are in place when the lessons begin.
        tutorial->familyButton = familyOpen;
        tutorial->familyCloseButton = familyClose;
        knob = &tutorial->joystickDragGesture->transform();
        Run(1.2f);  // the sequence's opening second
    }

    // Steps whole frames, so a time that is no multiple of kDt runs on to the end of its last
    // frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kDt) w.eng.Step(kDt);
    }
    bool MessageShown() const { return tutorial->message->messageObject->activeSelf(); }
    // Invokes the handlers directly instead of sending a pointer press, so a click lands even on a
    // button that the message covers. The steps after it let the tutorial react.
    void Click(engine::Button* b) {
        b->onClick.Invoke();
        Run(0.1f);
    }
    void CloseMessage() { Click(tutorial->message->closeButton); }
    // Held for one frame and released for the next, so two presses in a row count as two separate
    // presses.
    void Press(const char* button) {
        engine::Input::PressButton(button);
        w.eng.Step(kDt);
        engine::Input::ReleaseButton(button);
        w.eng.Step(kDt);
    }
    // Moves the stick's knob by these offsets in turn, one a frame, then back to rest.
    void Drag(std::initializer_list<engine::Vec2> path) {
        // The knob stays at the last point of the path, so a caller that wants it back at rest
        // ends with {0, 0}.
        for (engine::Vec2 p : path) {
            knob->SetLocalPosition({p.x, p.y, 0});
            w.eng.Step(kDt);
        }
    }
    // Every action of the first three steps except the one taught now.
    void EverythingBut(int step) {
        // Travels 10 + 10 + 10 + 30 = 60 units, twice the 30 that the path test below shows to be
        // enough for the walking step.
        if (step != 0) Drag({{10, 0}, {20, 0}, {30, 0}, {0, 0}});
        if (step != 1) Press(Game::Controls::BITE);
        if (step != 2) Press(Game::Controls::JUMP);
        // Longer than the wait in DoStep, so a wrong action that did count would have had time to
        // move the step on before the caller looks.
        Run(1.5f);
    }
    // Performs the action of the given step and waits until the next step has begun with its
    // message up. The current message must be closed first.
    void DoStep(int step) {
        if (step == 0) Drag({{10, 0}, {20, 0}, {30, 0}, {0, 0}});
        if (step == 1) Press(Game::Controls::BITE);
        if (step == 2) Press(Game::Controls::JUMP);
        Run(1.2f);
    }

    // Build fills these from the constructor body, which runs after the member initialisers, so
    // the null here does not wipe them although they are declared last.
    engine::Button* familyOpen = nullptr;
    engine::Button* familyClose = nullptr;
};

} // namespace

TEST(Tutorial, EachOfTheFirstStepsAdvancesOnlyOnTheActionItTeaches) {
    // Declared before the world, so the folder exists when the world is built and outlives it when
    // both are destroyed.
    Data::test::TempDataDir dir;
    Lessons l;
    ASSERT_TRUE(l.tutorial->running());
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(l.tutorial->stepNum, step);
        EXPECT_TRUE(l.MessageShown()) << step;
        EXPECT_EQ(engine::Time::timeScale(), 0) << "a lesson's message pauses the game";
        // The message has to go first: while it is up the game is paused and stick movement does
        // not count.
        l.CloseMessage();
        l.EverythingBut(step);
        EXPECT_EQ(l.tutorial->stepNum, step) << "a wrong action moved step " << step << " on";
        l.DoStep(step);
        EXPECT_EQ(l.tutorial->stepNum, step + 1);
    }
}

TEST(Tutorial, TheStickCountsThePathTravelledNotHowFarItEndsFromRest) {
    Data::test::TempDataDir dir;
    Lessons l;
    l.CloseMessage();
    l.Drag({{10, 0}, {0, 0}, {10, 0}});  // 30 units of path, 10 from rest
    l.Run(1.2f);
    EXPECT_EQ(l.tutorial->stepNum, 1);
}

// The keys move no knob, so this step must also accept time spent walking. The test brackets that
// time: 0.5 s is too short, and 2.3 s in all is enough, including the change to the next step.
TEST(Tutorial, WalkingWithTheMovementKeysPassesTheWalkingStepToo) {
    Data::test::TempDataDir dir;
    Lessons l;
    l.CloseMessage();
    engine::Input::SetVirtualAxis("Vertical", 1);
    l.Run(0.5f);
    EXPECT_EQ(l.tutorial->stepNum, 0) << "half a second of walking is not yet enough";
    l.Run(1.8f);
    engine::Input::SetVirtualAxis("Vertical", 0);
    EXPECT_EQ(l.tutorial->stepNum, 1);
}

TEST(Tutorial, TheStickIsNotCountedWhileTheMessageCoversIt) {
    Data::test::TempDataDir dir;
    Lessons l;
    // 120 units of path, four times what passes the step once the message is closed. None of it
    // may be carried over.
    l.Drag({{30, 0}, {0, 0}, {30, 0}, {0, 0}});
    l.CloseMessage();
    l.Run(1.2f);
    EXPECT_EQ(l.tutorial->stepNum, 0);
}

// Runs the whole tutorial in one world, then builds a second world over the same data folder to
// see that the end was saved.
TEST(Tutorial, ReadingStepsTakeOneClickEachLeaveOutAMissingFamilyAndEndSavedAsDone) {
    // Lives outside the inner block, so the save outlasts the first world and the second one can
    // read it.
    Data::test::TempDataDir dir;
    {
        Lessons l;
        for (int step = 0; step < 3; ++step) {
            l.CloseMessage();
            l.DoStep(step);
        }
        std::vector<int> seen;
        // The cap of 20 ends the loop if a step never moves on; the comparison of the seen steps
        // then fails instead of the test hanging.
        while (l.tutorial->running() && seen.size() < 20) {
            seen.push_back(l.tutorial->stepNum);
            EXPECT_TRUE(l.w.looks().showTutorial) << "done before the last step ended";
            // Both of the message's buttons pressed at once still count as one click.
            l.tutorial->message->closeButton->onClick.Invoke();
            l.tutorial->message->closeButton2->onClick.Invoke();
            l.Run(0.5f);
        }
        // Steps 6 and 7 are absent because no family buttons were given. Step 11 is the last of
        // the twelve, counted from 0.
        EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 8, 9, 10, 11}));
        EXPECT_FALSE(l.w.looks().showTutorial);
        EXPECT_FALSE(l.MessageShown());
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    Lessons again{Lessons::FromSave{}};
    EXPECT_FALSE(again.w.looks().showTutorial);
    EXPECT_FALSE(again.w.looks().firstLaunch);
    EXPECT_FALSE(again.tutorial->running()) << "a second launch shows it again";
    EXPECT_FALSE(again.MessageShown());
}

TEST(Tutorial, TheFamilyStepsWaitForTheFamilyScreenToOpenAndClose) {
    Data::test::TempDataDir dir;
    Lessons l(false, true, /*family=*/true);
    for (int step = 0; step < 3; ++step) {
        l.CloseMessage();
        l.DoStep(step);
    }
    // Steps 3, 4 and 5 are reading steps, so closing the message is all they need.
    for (int step = 3; step < 6; ++step) {
        l.CloseMessage();
        l.Run(0.4f);
    }
    ASSERT_EQ(l.tutorial->stepNum, 6);
    l.CloseMessage();
    // The wrong button comes first: closing the family during step 6 must not count as opening it.
    l.Click(l.familyClose);
    l.Run(0.5f);
    EXPECT_EQ(l.tutorial->stepNum, 6) << "only opening the family moves on";
    l.Click(l.familyOpen);
    EXPECT_EQ(l.tutorial->stepNum, 7);
    // The same check the other way round: opening once more during step 7 must not pass for
    // closing.
    l.Click(l.familyOpen);
    l.CloseMessage();
    l.Run(0.5f);
    EXPECT_EQ(l.tutorial->stepNum, 7) << "only closing the family moves on";
    l.Click(l.familyClose);
    l.Run(0.5f);
    EXPECT_EQ(l.tutorial->stepNum, 8);
    // A count of 0 means that the handlers added for steps 6 and 7 were both taken off again, so
    // later clicks on these buttons no longer reach the tutorial.
    EXPECT_EQ(l.familyOpen->onClick.GetListenerCount(), 0) << "the tutorial left a handler behind";
    EXPECT_EQ(l.familyClose->onClick.GetListenerCount(), 0);
}

TEST(Tutorial, StartsAtTheLevelStartOnlyWhenTheFirstLaunchMenuIsBehindAndItIsNotDone) {
    struct Case {
        bool firstLaunch, showTutorial, runs;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
    for (auto c : cases) {
        Data::test::TempDataDir dir;
        Lessons l(c.firstLaunch, c.showTutorial);
        EXPECT_EQ(l.tutorial->running(), c.runs) << c.firstLaunch << c.showTutorial;
        // Pending follows showTutorial alone. In the third case the tutorial does not run, because
        // the first launch is still on, yet it is pending.
        EXPECT_EQ(Tutorial::Pending(), c.showTutorial);
    }
}

TEST(TutorialStep, AWidgetLiftedAboveTheMessageTakesNoPressesUnlessClickableAndGoesBackAfter) {
    Data::test::TempDataDir dir;
    for (bool clickable : {false, true}) {
        // The tutorial is switched off here, so no lesson of its own uses the message while the
        // step is driven by hand.
        Lessons l(false, false);
        engine::GameObject* attack = l.w.eng.Find("AttackButton");
        // Parent and sibling index are noted before the step moves the widget, since EndStep has
        // to restore both: the index decides the drawing order among its siblings.
        engine::Transform* parent = attack->transform().parent();
        int index = attack->transform().GetSiblingIndex();
        auto* image = attack->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->raycastTarget);

        Game::TutorialStep step;
        step.localizationMessage = "tutStep1";
        step.objOnFirstPlane = attack;
        step.clickable = clickable;
        step.StartStep(*l.tutorial->message);
        EXPECT_EQ(attack->transform().parent(), &l.tutorial->message->messageObject->transform());
        EXPECT_EQ(attack->transform().GetSiblingIndex(), 1);
        EXPECT_EQ(image->raycastTarget, clickable);
        step.EndStep();
        EXPECT_EQ(attack->transform().parent(), parent);
        EXPECT_EQ(attack->transform().GetSiblingIndex(), index);
        // The image took presses before the step, so it must take them again after it, also when
        // the step had switched that off.
        EXPECT_TRUE(image->raycastTarget);
    }
}

TEST(Tutorial, AScenePartMissingIsReportedAndTheTutorialStaysToBeShown) {
    Data::test::TempDataDir dir;
    // Built with the tutorial off so that nothing starts by itself. The flag is turned on and one
    // of the twelve steps removed before StartTutorial is called by hand.
    Lessons l(false, false);
    l.w.looks().showTutorial = true;
    l.tutorial->tutorialSteps.pop_back();
    engine::LogCapture log;
    l.tutorial->StartTutorial();
    EXPECT_FALSE(l.tutorial->running());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has 11 steps instead of 12"));
    // Two more seconds would reveal a late start, or a refused start that was wrongly saved as
    // done.
    l.Run(2);
    EXPECT_TRUE(l.w.looks().showTutorial);
    EXPECT_FALSE(l.MessageShown());
}
