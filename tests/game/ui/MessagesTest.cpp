/*
 * Exercises pausing messages, fading notices and the combo counter with simulated frames and the
 * shared time scale. The base fixture builds a localization service, a time controller and a
 * message window, and two derived fixtures add a notice or a score hub with its counter. Tests
 * call the component, advance the engine by a number of frames at 60 per second, then compare
 * texts, alpha and activity with the time that has passed. The time scale is global, so a test
 * that pauses must have it restored afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/ui/GUIComboCounter.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/GameMessage.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Localization::LocalizationService;

namespace {

constexpr float kFrame = 1 / 60.f;

// Builds the message window by hand, setting the component's references before the first frame
// runs. The derived fixtures call this SetUp first and then add their own objects.
class Messages : public Fernwick::Test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Expected messages below are the English texts, so the language is fixed before the
        // service starts.
        engine::PlayerPrefs::SetString("localization", "English");
        eng.CreateGameObject("Localization")->AddComponent<LocalizationService>();
        timer = eng.CreateGameObject("Time")->AddComponent<GameTimeController>();
        auto* host = eng.CreateGameObject("Messages");
        message = host->AddComponent<GameMessage>();
        message->timeController = timer;
        message->messageObject = eng.CreateGameObject("Window");
        // Hidden at first, so an active window later proves that the message opened it. Both texts
        // are its children and are hidden with it.
        message->messageObject->SetActive(false);
        message->messageText = eng.CreateGameObject("Text", &message->messageObject->transform())->AddComponent<engine::Text>();
        message->shortDescriptionText =
            eng.CreateGameObject("Short", &message->messageObject->transform())->AddComponent<engine::Text>();
        message->closeButton = eng.CreateGameObject("Close")->AddComponent<engine::Button>();
        message->closeButton2 = eng.CreateGameObject("Close2")->AddComponent<engine::Button>();
        message->MessageShown.AddCallback([this] { ++shown; });
        eng.Step(kFrame);
    }
    void TearDown() override {
        // A test may end while paused. The scale is static, so a leftover 0 would freeze the tests
        // that follow.
        engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    engine::Engine eng;
    GameTimeController* timer = nullptr;
    GameMessage* message = nullptr;
    int shown = 0;
};

TEST_F(Messages, ModalMessagePausesUntilClosedAndResumesAFrameLater) {
    message->ShowWithPause("tutStep1", "tutShort1");
    EXPECT_TRUE(message->messageObject->activeSelf());
    EXPECT_EQ(message->messageText->text, "Bite to attack: J, a click on free screen, or the Bite button.");
    EXPECT_EQ(message->shortDescriptionText->text, "Bite");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    message->closeButton2->onClick.Invoke();
    message->closeButton2->onClick.Invoke();  // a double click closes once
    // Still paused after both clicks: closing takes effect in the frames that follow, not inside
    // the click handler.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    eng.Step(kFrame);
    eng.Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(message->messageObject->activeSelf());
    // The second click must not raise the event again.
    EXPECT_EQ(shown, 1);
}

TEST_F(Messages, EmptyShortKeyLeavesTheShortTextEmpty) {
    // Leftover text from an earlier message, which proves that an empty key clears the field and
    // does not merely skip it.
    message->shortDescriptionText->text = "old";
    message->ShowWithPause("tutStep2", "");
    EXPECT_EQ(message->shortDescriptionText->text, "");
}

TEST_F(Messages, SequenceOfThreeNeedsThreeClicksAndOnlyTheLastResumes) {
    // The first page is up as soon as this returns, so the list below starts with the second. The
    // short text is shown as given and is not looked up as a key.
    message->ShowSequenceWithPause({"tutStep0", "tutStep1", "tutStep2"}, "Read me", 0);
    EXPECT_EQ(message->shortDescriptionText->text, "Read me");
    const char* pages[] = {"Bite to attack: J, a click on free screen, or the Bite button.", "Jump: Space or the Jump button."};
    for (const char* page : pages) {
        message->InvokeCloseButton();
        eng.StepFrames(3, kFrame);
        EXPECT_EQ(message->messageText->text, page);
        // Turning a page neither resumes the game nor raises MessageShown; both wait for the close
        // of the last page.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(shown, 0);
    }
    message->InvokeCloseButton();
    eng.StepFrames(3, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(Messages, ShortMessageMovesVerticallyOnly) {
    auto& rect = engine::RectTransform::Of(message->shortDescriptionText->gameObject());
    rect.SetAnchoredPosition({12, 5});
    message->ChangeShortMessagePosition(-80);
    // The horizontal position 12 survives; the vertical one goes from 5 to -80.
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(12, -80));
}

// Adds a notice whose text sits under a hidden panel, on top of the message scene.
class Notice : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        auto* go = eng.CreateGameObject("Notice");
        notice = go->AddComponent<GUITextFadeOut>();
        notice->objectToFade = eng.CreateGameObject("NoticePanel");
        notice->objectToFade->SetActive(false);
        notice->textUI = eng.CreateGameObject("NoticeText", &notice->objectToFade->transform())->AddComponent<engine::Text>();
        eng.Step(kFrame);
    }
    float Alpha() const { return notice->textUI->color().a; }
    GUITextFadeOut* notice = nullptr;
};

TEST_F(Notice, GameTimeNoticeFadesOutInAboutFourSeconds) {
    notice->Write("Hello");
    EXPECT_TRUE(notice->objectToFade->activeSelf());
    EXPECT_EQ(notice->textUI->text, "Hello");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    eng.StepFrames(120, kFrame);  // 2 s
    // Half of the four seconds have passed, so alpha is about 1 - 2/4 = 0.5.
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    // Brings the total to 246 frames or 4.1 s, just past the end of the fade.
    eng.StepFrames(126, kFrame);
    EXPECT_FALSE(notice->objectToFade->activeSelf());
}

TEST_F(Notice, GameTimeNoticeStandsStillWhilePaused) {
    notice->Write("Hello");
    engine::Time::SetTimeScale(0);
    // Ten seconds of frames, more than twice the fade, yet no game time passes at scale 0.
    eng.StepFrames(600, kFrame);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(notice->objectToFade->activeSelf());
}

TEST_F(Notice, RealTimeNoticeKeepsFadingWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    notice->WriteRealtime("Paused");
    eng.StepFrames(3 * 60, kFrame);
    EXPECT_FLOAT_EQ(Alpha(), 1);  // held for 4 s
    eng.StepFrames(2 * 60, kFrame);  // 5 s: two steps of 0.5 s past the hold
    // Each step takes 0.01, so two steps give 0.98; the tolerance allows one step more or less.
    EXPECT_NEAR(Alpha(), 0.98f, 0.011f);
    // A full fade needs 100 steps of 0.5 s after the 4 s hold, 54 s in all, and this brings the
    // total to 55 s.
    eng.StepFrames(50 * 60, kFrame);
    EXPECT_FALSE(notice->objectToFade->activeSelf());
}

TEST_F(Notice, NewWriteStopsThePreviousFade) {
    notice->Write("First");
    // About 3.3 s into a fade of 4 s, so the first notice is nearly gone when the second replaces
    // it.
    eng.StepFrames(200, kFrame);
    notice->Write("Second");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 300 frames, or 5 s, since the first Write but just 1.7 s since the second. A first fade left
    // running would have hidden the panel.
    eng.StepFrames(100, kFrame);  // the first fade would have ended by now
    EXPECT_TRUE(notice->objectToFade->activeSelf());
    EXPECT_EQ(notice->textUI->text, "Second");
}

class Combo : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        hub = eng.CreateGameObject("GameState")->AddComponent<GameState>();
        auto* go = eng.CreateGameObject("Score");
        combo = go->AddComponent<GUIComboCounter>();
        // The tests' timings are chosen around this window of two seconds.
        combo->comboCooldown = 2;
        combo->totalScores = eng.CreateGameObject("Total")->AddComponent<engine::Text>();
        combo->comboHitGameobject = eng.CreateGameObject("ComboHit");
        combo->comboText = eng.CreateGameObject("Count", &combo->comboHitGameobject->transform())->AddComponent<engine::Text>();
        combo->comboTextStatic =
            eng.CreateGameObject("Label", &combo->comboHitGameobject->transform())->AddComponent<engine::Text>();
        combo->comboHitImage = eng.CreateGameObject("Image", &combo->comboHitGameobject->transform())->AddComponent<engine::Image>();
        eng.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // falls just below a whole number.
    void Seconds(float s) { eng.StepFrames(int(s * 60 + 0.5f), kFrame); }
    GameState* hub = nullptr;
    GUIComboCounter* combo = nullptr;
};

TEST_F(Combo, GainsInsideTheWindowMultiplyAndALateGainStartsOver) {
    EXPECT_FALSE(combo->comboHitGameobject->activeSelf());
    hub->AddScores(15);
    EXPECT_EQ(hub->Scores(), 15);
    Seconds(0.5f);
    hub->AddScores(15);
    // The second gain counts double: 15 + 15 * 2 = 45.
    EXPECT_EQ(hub->Scores(), 45);
    EXPECT_EQ(combo->ComboCount(), 2);
    EXPECT_EQ(combo->comboText->text, "2");
    EXPECT_EQ(combo->totalScores->text, "45");
    EXPECT_TRUE(combo->comboHitGameobject->activeSelf());
    // Longer than the window of 2 s, so the next gain counts once again: 45 + 15 = 60.
    Seconds(3);
    hub->AddScores(15);
    EXPECT_EQ(hub->Scores(), 60);
    EXPECT_EQ(combo->ComboCount(), 1);
}

TEST_F(Combo, ComboDisplayFadesOverTheWholeCooldownAndThenHides) {
    hub->AddScores(10);
    Seconds(0.5f);
    // A quarter of the cooldown has passed, so alpha is about 1 - 0.5/2 = 0.75.
    EXPECT_NEAR(combo->comboHitImage->color().a, 0.75f, 0.04f);
    Seconds(0.5f);
    EXPECT_NEAR(combo->comboText->color().a, 0.5f, 0.04f) << "half faded at half the cooldown";
    // 1.9 s in all, where alpha should be near 0.05: faint but not yet hidden. The next 0.2 s
    // crosses the limit.
    Seconds(0.9f);
    EXPECT_TRUE(combo->comboHitGameobject->activeSelf());
    EXPECT_GT(combo->comboTextStatic->color().a, 0.0f) << "still readable just before the window closes";
    Seconds(0.2f);
    EXPECT_FALSE(combo->comboHitGameobject->activeSelf());
}

TEST_F(Combo, UnsubscribesWhenDestroyed) {
    engine::Destroy(&combo->gameObject());
    eng.Step(kFrame);
    hub->AddScores(10);
    // With the counter gone the total stays at 0, since it is the counter that turns a gain into
    // score.
    EXPECT_EQ(hub->Scores(), 0);
}

} // namespace
