/*
 * Checks the easing curves and the life of a tween: start, delay, loops, replacement, killing and
 * completion. Most tests create tweens on a fresh engine, step it in tenths of a second and
 * compare the property with a value worked out by hand. Counters raised in OnComplete tell a tween
 * that finished from one that was merely ended. Where a value is read in mid-play the tween is set
 * to linear easing, so that elapsed time over duration gives the expected fraction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
// A tenth of a second per frame turns durations into frame counts: 0.3 s takes three steps.
constexpr float kDt = 0.1f;

// Anything with a colour: the tween only needs the accessors.
class Tinted : public Component {
public:
    Color color() const { return c; }
    void SetColor(const Color& v) { c = v; }
    float fillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = v; }
    Color c = Color::White();
    float fill = 0;
};
} // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on InOutBounce being the last enumerator; a curve added after it would go unchecked.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        Ease e = Ease(i);
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5) << EaseName(e);
        EXPECT_TRUE(std::isfinite(EaseValue(e, 0.37f))) << EaseName(e);
    }
}

TEST(Ease, MidpointsMatchTheStandardEquations) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutElastic, 0.1f, 1.25f},
    };
    // Results may pass 1 before the end, so they must not be clamped: OutBack at 0.5 is 1 - 0.3377
    // + 0.4254 = 1.0877, and OutElastic at 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25.
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4) << EaseName(c.ease) << " " << c.t;
    // NaN as the time yields exactly 0 instead of spreading into the animated property.
    EXPECT_EQ(EaseValue(Ease::OutQuad, std::nanf("")), 0);
}

TEST(Tween, ReachesTheEndValueAfterItsDurationAndCompletesOnce) {
    Engine eng;
    auto* go = eng.CreateGameObject("Panel");
    go->transform().SetLocalScale(0);
    int done = 0;
    auto h = Tween::Scale(go->transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    eng.StepFrames(2, kDt);
    // Two frames are 0.2 s of 0.5 s, hence 0.4 of the way from 0 to 1.
    EXPECT_NEAR(go->transform().localScale().x, 0.4f, 1e-4);
    EXPECT_TRUE(h.IsActive());
    eng.StepFrames(10, kDt);
    // Compared exactly: the last frame must land on the end value itself, however far the time
    // overshoots. The seven or so surplus frames also show that the callback does not run again.
    EXPECT_EQ(go->transform().localScale(), Vec3(1));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST(Tween, EndValuesForEveryKind) {
    Engine eng;
    auto* parent = eng.CreateGameObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    auto* go = eng.CreateGameObject("Icon", &parent->transform());
    auto& t = go->transform();
    auto* tint = go->AddComponent<Tinted>();
    float value = 0;
    // These six run side by side because each has its own property or axis; ScaleX and ScaleY do
    // not displace one another.
    Tween::ScaleX(t, 1.1f, 0.3f);
    Tween::ScaleY(t, 0.9f, 0.3f);
    Tween::MoveLocal(t, {1, 2, 3}, 0.3f);
    Tween::ColorTo(tint, Color::Green(), 0.3f);
    Tween::FillAmount(tint, 0.75f, 0.3f);
    // With no target object the value reaches the test only through the setter callback.
    Tween::Float(nullptr, 5, -5, 0.3f, [&](float v) { value = v; });
    eng.StepFrames(4, kDt);
    EXPECT_NEAR(t.localScale().x, 1.1f, 1e-5);
    EXPECT_NEAR(t.localScale().y, 0.9f, 1e-5);
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(tint->c, Color::Green());
    EXPECT_FLOAT_EQ(tint->fill, 0.75f);
    EXPECT_FLOAT_EQ(value, -5);

    Tween::Move(t, {0, 0, 0}, 0.2f);
    eng.StepFrames(3, kDt);
    // Move works in world space: with the parent at x 10, world x 0 means local x -10.
    EXPECT_NEAR(t.position().x, 0, 1e-5);
    EXPECT_NEAR(t.localPosition().x, -10, 1e-4);
    Tween::MoveY(t, 7, 0.2f);
    Tween::Fade(tint, 0, 0.2f);
    eng.StepFrames(3, kDt);
    // MoveY changes y alone, so x stays where the previous move left it. Likewise Fade changes
    // only alpha and the green remains.
    EXPECT_NEAR(t.position().y, 7, 1e-5);
    EXPECT_NEAR(t.position().x, 0, 1e-5);
    EXPECT_EQ(tint->c, (Color{0, 1, 0, 0}));
}

TEST(Tween, DelayHoldsTheValueAndReadsTheStartWhenItEnds) {
    Engine eng;
    auto* go = eng.CreateGameObject("Star");
    Tween::Scale(go->transform(), 2, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
    eng.StepFrames(2, kDt);
    EXPECT_EQ(go->transform().localScale(), Vec3(1));
    go->transform().SetLocalScale(0);  // set up during the delay, as a pop-in does
    eng.Step(kDt);
    eng.Step(kDt);
    // At 0.4 s the tween is 0.1 s into its 0.2 s play. Starting from 0 that gives 1; had the start
    // been read at creation, when the scale was 1, it would give 1.5.
    EXPECT_NEAR(go->transform().localScale().x, 1, 1e-4);
    eng.Step(kDt);
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-5);
}

TEST(Tween, LoopsRestartFromTheStartAndCompleteAfterTheLast) {
    Engine eng;
    auto* go = eng.CreateGameObject("Pulse");
    int done = 0;
    Tween::Scale(go->transform(), 2, 0.4f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
    eng.StepFrames(6, kDt);  // 0.6 s: half into the second play
    // The second play starts again from 1, not from 2, so halfway to 2 is 1.5.
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-4);
    eng.StepFrames(5, kDt);  // 1.1 s
    EXPECT_EQ(done, 0);
    eng.StepFrames(1, kDt);  // 1.2 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform().localScale(), Vec3(2));
}

TEST(Tween, InfiniteLoopsNeverComplete) {
    Engine eng;
    auto* go = eng.CreateGameObject("Pulse");
    int done = 0;
    auto h = Tween::Scale(go->transform(), 2, 0.2f).SetLoops(-1).OnComplete([&] { ++done; });
    // 100 frames are 10 s, or 50 plays of 0.2 s.
    eng.StepFrames(100, kDt);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(done, 0);
}

TEST(Tween, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Engine eng;
    auto* a = eng.CreateGameObject("Scaled");
    auto* b = eng.CreateGameObject("Unscaled");
    a->transform().SetLocalScale(0);
    b->transform().SetLocalScale(0);
    int done = 0;
    Tween::Scale(a->transform(), 1, 0.3f);
    // The delay has to run on unscaled time too: 0.1 s plus 0.3 s fits in the five frames only if
    // neither part is frozen.
    Tween::Scale(b->transform(), 1, 0.3f).SetDelay(0.1f).SetUnscaledTime().OnComplete([&] { ++done; });
    Time::SetTimeScale(0);
    eng.StepFrames(5, kDt);
    EXPECT_EQ(a->transform().localScale(), Vec3(0));
    EXPECT_EQ(b->transform().localScale(), Vec3(1));
    EXPECT_EQ(done, 1);
}

TEST(Tween, DestroyedTargetEndsTheTweenWithoutCallback) {
    Engine eng;
    auto* go = eng.CreateGameObject("Burst");
    auto* tint = go->AddComponent<Tinted>();
    int done = 0;
    auto h1 = Tween::Scale(go->transform(), 3, 0.5f).OnComplete([&] { ++done; });
    auto h2 = Tween::ColorTo(tint, Color::Red(), 0.5f).OnComplete([&] { ++done; });
    eng.Step(kDt);
    // Ends both tweens, the one on the object's transform and the one on its component.
    Destroy(go);
    eng.StepFrames(10, kDt);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(h1.IsActive());
    EXPECT_FALSE(h2.IsActive());
    EXPECT_EQ(Tween::System().ActiveCount(), 0);
    h1.SetDelay(1).Kill(true);  // stale handles are harmless
}

TEST(Tween, DeactivatedTargetOrLinkEndsTheTweenWithoutCallback) {
    Engine eng;
    auto* panel = eng.CreateGameObject("Panel");
    auto* icon = eng.CreateGameObject("Icon", &panel->transform());
    auto* owner = eng.CreateGameObject("Owner");
    auto* ownerComp = owner->AddComponent<Tinted>();
    auto* other = eng.CreateGameObject("Other");
    int done = 0;
    Tween::Scale(icon->transform(), 2, 0.5f).OnComplete([&] { ++done; });
    Tween::Scale(other->transform(), 2, 0.5f).SetLink(ownerComp).OnComplete([&] { ++done; });
    eng.Step(kDt);
    // The tween belongs to the child icon, so being inactive through a parent is enough to end it.
    panel->SetActive(false);
    // The linked component goes while the tween's own target stays alive and active; the link
    // alone must end it.
    Destroy(ownerComp);
    eng.StepFrames(10, kDt);
    EXPECT_EQ(done, 0);
    // Stopped after about 0.1 s of 0.5 s, so the scale never gets to 2 although a further second
    // passes.
    EXPECT_LT(other->transform().localScale().x, 2);
}

TEST(Tween, NewTweenOnTheSamePropertyReplacesTheRunningOne) {
    Engine eng;
    auto* go = eng.CreateGameObject("Coin");
    auto* tint = go->AddComponent<Tinted>();
    int firstDone = 0, secondDone = 0;
    auto first = Tween::ColorTo(tint, Color::Green(), 0.6f).OnComplete([&] { ++firstDone; });
    eng.Step(kDt);
    Tween::ColorTo(tint, Color::Red(), 0.3f).OnComplete([&] { ++secondDone; });
    // Long enough for the first tween to have finished as well. Were it still running, it would
    // write green at 0.6 s, after the second had settled on red at 0.4 s.
    eng.StepFrames(10, kDt);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(tint->c, Color::Red());
}

// Each case starts one tween, runs a frame, starts another and runs a second frame. The first one
// lasts 1 s, so if it is inactive after 0.2 s it was replaced and did not simply finish.
// Replacement needs the same property and a shared axis, and world and local moves count as the
// same property. A delayed tween leaves the running one alone while its delay lasts.
TEST(Tween, ReplacementFollowsPropertyAndAxes) {
    struct Case {
        const char* what;
        TweenHandle (*first)(Transform&);
        TweenHandle (*second)(Transform&);
        bool replaced;
    } cases[] = {
        {"scale replaces scale", [](Transform& t) { return Tween::Scale(t, 2, 1); },
         [](Transform& t) { return Tween::Scale(t, 3, 1); }, true},
        {"scale X leaves scale Y", [](Transform& t) { return Tween::ScaleY(t, 2, 1); },
         [](Transform& t) { return Tween::ScaleX(t, 3, 1); }, false},
        {"scale X replaces uniform scale", [](Transform& t) { return Tween::Scale(t, 2, 1); },
         [](Transform& t) { return Tween::ScaleX(t, 3, 1); }, true},
        {"move Y replaces local move", [](Transform& t) { return Tween::MoveLocal(t, {1, 1, 1}, 1); },
         [](Transform& t) { return Tween::MoveY(t, 3, 1); }, true},
        {"move leaves scale", [](Transform& t) { return Tween::Scale(t, 2, 1); },
         [](Transform& t) { return Tween::Move(t, {3, 0, 0}, 1); }, false},
        {"a delayed one waits to replace", [](Transform& t) { return Tween::Scale(t, 2, 1); },
         [](Transform& t) { return Tween::Scale(t, 1, 0.2f).SetDelay(0.5f); }, false},
    };
    for (auto& c : cases) {
        Engine eng;
        auto* go = eng.CreateGameObject("T");
        auto a = c.first(go->transform());
        eng.Step(kDt);
        auto b = c.second(go->transform());
        eng.Step(kDt);
        EXPECT_EQ(!a.IsActive(), c.replaced) << c.what;
        EXPECT_TRUE(b.IsActive()) << c.what;
    }
}

TEST(Tween, GrowThenShrinkWithDelayRunsBothHalves) {
    Engine eng;
    auto* go = eng.CreateGameObject("Button");
    float peak = 0;
    Tween::Scale(go->transform(), 1.2f, 0.2f).OnComplete([&] { peak = go->transform().localScale().x; });
    // Created while the first is still to run, so it must not replace it at once. If it did, the
    // callback would not run and peak would stay 0. After 0.2 s it takes over and shrinks from 1.2
    // to 1.
    Tween::Scale(go->transform(), 1, 0.2f).SetDelay(0.2f);
    eng.StepFrames(6, kDt);
    EXPECT_FLOAT_EQ(peak, 1.2f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

TEST(Tween, CompletionCallbackCanChainTheNextTween) {
    Engine eng;
    auto* go = eng.CreateGameObject("Countdown");
    auto& t = go->transform();
    int steps = 0;
    Tween::Scale(t, 3, 0.2f).OnComplete([&] {
        ++steps;
        // Starts a tween on the same property from inside the callback of the one just completing,
        // so the system must accept additions while it is running callbacks.
        Tween::Scale(t, 1, 0.2f).OnComplete([&] { ++steps; });
    });
    eng.StepFrames(5, kDt);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
}

TEST(Tween, KillByHandleOrTargetStopsWithoutCallbackUnlessCompleted) {
    Engine eng;
    auto* go = eng.CreateGameObject("T");
    auto* tint = go->AddComponent<Tinted>();
    int done = 0;
    auto h = Tween::Scale(go->transform(), 2, 1).OnComplete([&] { ++done; });
    Tween::ColorTo(tint, Color::Red(), 1).OnComplete([&] { ++done; });
    Tween::FillAmount(tint, 1, 1).OnComplete([&] { ++done; });
    eng.Step(kDt);
    Tween::Kill(h);
    // With true, killing by target jumps to the end values and runs the callbacks; the return
    // value counts the tweens ended. The kill by handle above does neither, so done is 2 and not
    // 3.
    EXPECT_EQ(Tween::Kill(tint, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(tint->c, Color::Red());
    EXPECT_FLOAT_EQ(tint->fill, 1);
    eng.StepFrames(20, kDt);
    EXPECT_EQ(done, 2);
    EXPECT_LT(go->transform().localScale().x, 2);
    EXPECT_FALSE(Tween::IsTweening(go->transform()));
}

TEST(Tween, BadValuesAreLoggedOnceAndFallBack) {
    Engine eng;
    LogCapture log;
    auto* go = eng.CreateGameObject("T");
    for (int i = 0; i < 3; ++i) {
        // A NaN end value creates no running tween, whereas the negative duration below still
        // takes the scale to 2 on the next step.
        EXPECT_FALSE(Tween::Scale(go->transform(), std::nanf(""), 1).IsActive());
        Tween::Scale(go->transform(), 2, -1);
    }
    eng.Step(kDt);
    EXPECT_EQ(go->transform().localScale(), Vec3(2));
    // Six bad calls give two warnings, one for each kind of mistake, so a faulty call made every
    // frame does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(Tween, ThrowingCallbackIsLoggedAndOthersRun) {
    Engine eng;
    LogCapture log;
    auto* go = eng.CreateGameObject("T");
    int done = 0;
    // Due in the same frame as the move below and created before it, so an exception that escaped
    // would keep the second callback from running.
    Tween::Scale(go->transform(), 2, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::Move(go->transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++done; });
    eng.StepFrames(2, kDt);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}
