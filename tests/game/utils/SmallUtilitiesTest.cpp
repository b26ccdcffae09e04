/*
 * Checks four small helpers, each in an engine of its own: the timed destroyer, the press and
 * release reports of a button, the touch area that brings the stick to the finger, and the
 * camera's view distances. Time is moved on by stepping frames of 1/60 s, so a delay is bracketed
 * by frame counts on both sides of it. The pointer tests send presses through the event system, so
 * hit testing and the order of the handlers are part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/utils/CameraCullDistances.h"
#include "game/utils/EventTriggerCallbacks.h"
#include "game/utils/JoystickTouchArea.h"
#include "game/utils/TimeDestroyer.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace Fernwick::Utils;

namespace {

constexpr float kDt = 1 / 60.f;
// Where a widget placed at offset (0, 0) lies on the test canvas, so a press here hits the button.
const Vec2 kCentre{400, 300};

TEST(TimeDestroyer, DestroysItsObjectAfterTheDelayAndEachEnableRestartsTheWait) {
    Engine eng;
    GameObject* go = nullptr;
    {
        Engine::BuildScope scope(eng);
        go = eng.CreateGameObject("Popup");
        go->AddComponent<TimeDestroyer>()->destroyTime = 1.0f;
    }
    // Turns false once the object is destroyed, whereas the plain pointer would dangle and must
    // not be used after that.
    WeakRef<GameObject> ref(go);
    eng.StepFrames(30, kDt);
    go->SetActive(false);  // the half-second already waited does not count any more
    eng.StepFrames(60, kDt);
    go->SetActive(true);
    // 50 frames are 0.83 s. With the 0.5 s from before the pause that would make 1.33 s, so a wait
    // that was carried on would already have ended. The 15 frames after it bring the new wait to
    // 1.08 s.
    eng.StepFrames(50, kDt);
    ASSERT_TRUE(ref) << "destroyed before a whole second since it was enabled again";
    eng.StepFrames(15, kDt);
    EXPECT_FALSE(ref);
}

TEST(TimeDestroyer, FrozenGameTimeHoldsTheDestruction) {
    Engine eng;
    GameObject* go = nullptr;
    {
        Engine::BuildScope scope(eng);  // the value is set before the component wakes, as scene data is
        go = eng.CreateGameObject("Popup");
        go->AddComponent<TimeDestroyer>()->destroyTime = 0.5f;
    }
    WeakRef<GameObject> ref(go);
    Time::SetTimeScale(0);
    // Two seconds of frames, four times the delay, pass without any game time.
    eng.StepFrames(120, kDt);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // 40 frames are 0.67 s of game time, enough for the whole 0.5 s wait.
    eng.StepFrames(40, kDt);

    EXPECT_FALSE(ref);
}

TEST(EventTriggerCallbacks, PressAndReleaseAreReportedAfterTheButtonAndAHiddenButtonReleases) {
    Engine eng;
    auto* canvas = uitest::MakeCanvas(eng);
    int clicks = 0;
    auto* button = uitest::MakeButton(eng, canvas->transform(), "RotateLeft", {0, 0}, {100, 100}, &clicks);
    auto* cb = button->gameObject().AddComponent<EventTriggerCallbacks>();
    // Nobody assigned the button: the component found it on its own object.
    EXPECT_EQ(cb->button, button);
    std::vector<bool> seen;
    auto sub = cb->Pressed.Subscribe([&](EventTriggerCallbacks* sender, bool down) {
        EXPECT_EQ(sender, cb);
        seen.push_back(down);
    });
    auto& es = EventSystem::Get();
    es.PressAt(kCentre);
    EXPECT_TRUE(cb->isHeld());
    es.ReleaseAt(kCentre);
    EXPECT_EQ(clicks, 1) << "the button still gets its click";
    es.PressAt(kCentre);
    // Hidden while still held, so no release will come from the pointer. The last false in the
    // list must come from the hiding itself, or a listener would go on turning.
    button->gameObject().SetActive(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(JoystickTouchArea, TheStickAppearsUnderThePressAndDrivesTheAxesFromThere) {
    Engine eng;
    auto* canvas = uitest::MakeCanvas(eng);
    auto* area = uitest::MakeImage(eng, canvas->transform(), "TouchArea", {-200, 0}, {400, 600});
    auto* base = uitest::MakeImage(eng, canvas->transform(), "StickBase", {-300, -200}, {120, 120});
    // Base and knob take no pointer hits, so the touch area receives the press even where the
    // stick lies over it.
    base->raycastTarget = false;
    auto* knob = uitest::MakeImage(eng, base->transform(), "Knob", {0, 0}, {50, 50});
    knob->raycastTarget = false;
    auto* stick = base->gameObject().AddComponent<Joystick>();
    stick->movementRange = 50;
    stick->SetBase(&base->rectTransform());
    stick->SetKnob(&knob->rectTransform());
    auto* touch = area->gameObject().AddComponent<JoystickTouchArea>();
    touch->joystick = stick;
    touch->backJoystick = &base->rectTransform();

    auto& es = EventSystem::Get();
    // Inside the touch area but away from the base's first place, so the base has to move to pass.
    const Vec2 press{250, 400};
    es.PressAt(press);
    EXPECT_NEAR(base->rectTransform().screenRect().center().x, press.x, 1e-3);
    EXPECT_NEAR(base->rectTransform().screenRect().center().y, press.y, 1e-3);
    EXPECT_NEAR(knob->rectTransform().screenRect().center().x, press.x, 1e-3);
    EXPECT_EQ(stick->value(), Vec2(0)) << "a press alone is no deflection";
    // The stick's rest point must move along with the base; otherwise the knob would spring back
    // to the old place and the press would read as a deflection.
    EXPECT_EQ(stick->startPosition(), base->rectTransform().anchoredPosition());
    es.DragTo(press + Vec2(25, 0));
    eng.Step(kDt);
    // 25 units out of a range of 50 give half deflection.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 1e-4);
    es.ReleaseAt(press + Vec2(25, 0));
    eng.Step(kDt);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_NEAR(knob->rectTransform().screenRect().center().x, press.x, 1e-3) << "the knob comes back to the press";
}

TEST(CameraDistances, LayersAndTheFarPlaneAreSetAtStartAndBadValuesKeepTheFarPlane) {
    Engine eng;
    GameObject* go = eng.CreateGameObject("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->farClipPlane = 1000;
    auto* cull = go->AddComponent<CameraCullDistances>();
    // The index is the layer. A negative distance and a NaN both become 0, which leaves that layer
    // to the far plane, and layer 5, past the end of the list, stays at 0 too.
    cull->distances = {0, 50, -3, std::numeric_limits<float>::quiet_NaN(), 90};
    go->AddComponent<PlatformDependentCameraDistances>();
    // The distances were set after the component was added and still count, because they are
    // applied in this first step.
    eng.Step(kDt);
    EXPECT_EQ(camera->layerCullDistances[1], 50);
    EXPECT_EQ(camera->layerCullDistances[2], 0);
    EXPECT_EQ(camera->layerCullDistances[3], 0);
    EXPECT_EQ(camera->layerCullDistances[4], 90);
    EXPECT_EQ(camera->layerCullDistances[5], 0);
    EXPECT_EQ(camera->farClipPlane, 320);
}

} // namespace
