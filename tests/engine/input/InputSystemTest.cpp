/*
 * Feeds raw input through the static Input calls and checks what a running Engine makes of it. A
 * test queues changes with calls such as SetKey, PressButton, SetVirtualAxis or SetPointer, then
 * calls Step, which latches them into the held, down and up states and axis values that the
 * getters report. Because state moves on at a Step, the order of set, step and query is what most
 * expectations depend on. Every Input test builds its Engine before touching Input, so keys held
 * in one test do not count in the next. The KeyCode test needs no Engine and covers the name
 * lookup alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
constexpr float kDt = 1 / 60.f;

// Snapshot of the three button states within one frame, so a single expectation can check the
// whole combination.
struct Edges {
    bool held, down, up;
};
Edges Jump() { return {Input::GetButton("Jump"), Input::GetButtonDown("Jump"), Input::GetButtonUp("Jump")}; }
} // namespace

TEST(Input, ButtonDownAndUpLastExactlyOneFrame) {
    Engine eng;
    Input::SetKey(KeyCode::Space, true);
    eng.Step(kDt);
    auto e = Jump();
    EXPECT_TRUE(e.held && e.down && !e.up);
    // Nothing is set before this step: the key stays held, but the down edge must expire by
    // itself.
    eng.Step(kDt);
    e = Jump();
    EXPECT_TRUE(e.held && !e.down && !e.up);
    Input::SetKey(KeyCode::Space, false);
    eng.Step(kDt);
    e = Jump();
    EXPECT_TRUE(!e.held && !e.down && e.up);
    eng.Step(kDt);
    e = Jump();
    EXPECT_TRUE(!e.held && !e.down && !e.up);
}

TEST(Input, TapBetweenTwoFramesStillReportsDownAndUp) {
    Engine eng;
    eng.Step(kDt);
    // Both calls land before one latch, so the button is already up when the frame looks at it.
    // Edges therefore have to be recorded apart from the held level: down and up both read true
    // while GetButton reads false.
    Input::PressButton("Fire1");
    Input::ReleaseButton("Fire1");
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    eng.Step(kDt);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST(Input, StatesChangeOnlyAtTheNextFrame) {
    Engine eng;
    eng.Step(kDt);
    Input::SetKey(KeyCode::E, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetButton("Eat"));
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetButtonDown("Eat"));
}

TEST(Input, SecondKeyOfAHeldButtonGivesNoNewDown) {
    Engine eng;
    Input::SetKey(KeyCode::J, true);
    eng.Step(kDt);
    // J and Mouse0 both drive Fire1. The button's down edge belongs to the change from no key held
    // to some key held, so the second key yields its own mouse edge but no new one for Fire1.
    Input::SetKey(KeyCode::Mouse0, true);
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Mouse0 still holds Fire1, so letting go of J is not a release of the button.
    Input::SetKey(KeyCode::J, false);
    eng.Step(kDt);
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

TEST(Input, DefaultBindingsDriveTheirButtonsAndAxes) {
    // Each row sets either button or axis and leaves the other null; raw is read for axis rows
    // alone.
    struct Case {
        KeyCode key;
        const char* button;
        const char* axis;
        float raw;
    } cases[] = {
        {KeyCode::Space, "Jump", nullptr, 0},        {KeyCode::J, "Fire1", nullptr, 0},
        {KeyCode::Mouse0, "Fire1", nullptr, 0},      {KeyCode::E, "Eat", nullptr, 0},
        {KeyCode::LeftShift, "Sprint", nullptr, 0},  {KeyCode::Escape, "Cancel", nullptr, 0},
        {KeyCode::D, nullptr, "Horizontal", 1},      {KeyCode::LeftArrow, nullptr, "Horizontal", -1},
        {KeyCode::W, nullptr, "Vertical", 1},        {KeyCode::DownArrow, nullptr, "Vertical", -1},
    };
    for (auto& c : cases) {
        // A new Engine per row keeps rows independent. With J still held from its row, Mouse0
        // would give Fire1 no down edge, and D would oppose LeftArrow.
        Engine eng;
        Input::SetKey(c.key, true);
        eng.Step(kDt);
        if (c.button) {
            EXPECT_TRUE(Input::GetButtonDown(c.button)) << KeyCodeName(c.key);
        } else {
            EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw) << KeyCodeName(c.key);
        }
    }
}

TEST(Input, AxisSmoothsTowardKeysAndFallsBackWithGravity) {
    Engine eng;
    Input::SetKey(KeyCode::D, true);
    eng.Step(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);  // sensitivity 3/s
    // Five more steps could add 5 * 0.1 * 3 = 1.5 to the 0.3 already reached; the value must stop
    // at 1.
    eng.StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::SetKey(KeyCode::D, false);
    eng.Step(0.1f);
    // With no key held the axis falls at the same rate, 1 - 3 * 0.1 = 0.7, whereas the raw value
    // drops to 0 at once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST(Input, ReversingDirectionSnapsThroughZero) {
    Engine eng;
    Input::SetKey(KeyCode::D, true);
    eng.StepFrames(10, 0.1f);
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::A, true);
    eng.Step(0.1f);
    // The axis stood at 1. Plain smoothing would give 1 - 0.3 = 0.7; the expected -0.3 needs a
    // reset to 0 before the step toward -1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
}

TEST(Input, AxisSmoothingRunsAtTimeScaleZero) {
    Engine eng;
    // Smoothing must use unscaled time, since a scaled delta of 0 would leave the axis at 0.
    Time::SetTimeScale(0);
    Input::SetKey(KeyCode::W, true);
    eng.Step(0.1f);
    EXPECT_GT(Input::GetAxis("Vertical"), 0);
}

TEST(Input, VirtualAxisPassesThroughAndWinsOverWeakerKeys) {
    Engine eng;
    Input::SetVirtualAxis("Horizontal", -0.4f);
    eng.Step(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.4f);
    // A virtual value skips smoothing: at 3/s one frame of 1/60 s would reach just -0.05.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    // Out-of-range values are clamped, so 5 reads as 1.
    Input::SetVirtualAxis("Horizontal", 5);
    eng.Step(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    Input::SetVirtualAxis("Horizontal", 0);
    eng.Step(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST(Input, BadNamesAndValuesAreLoggedOnceAndReadAsNothing) {
    Engine eng;
    LogCapture log;
    // Three rounds of three faults make nine bad calls, but the count of 3 below allows one
    // warning per distinct fault.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Wobble"), 0);
        EXPECT_FALSE(Input::GetButtonDown("NoSuchButton"));
        Input::SetVirtualAxis("Vertical", std::nanf(""));
        eng.Step(kDt);
    }
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("Wobble"));
    EXPECT_TRUE(log.Contains("NoSuchButton"));
}

TEST(Input, ButtonsTheGameNamesCanBeBoundOrPressedVirtually) {
    Engine eng;
    Input::System().DefineButton("Dash", {KeyCode::Q});
    Input::SetKey(KeyCode::Q, true);
    // Howl is never defined or bound; pressing it by name is enough to make it readable.
    Input::PressButton("Howl");
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Dash"));
    EXPECT_TRUE(Input::GetButton("Howl"));
}

TEST(Input, PointerPositionDeltaAndPressEdges) {
    Engine eng;
    Input::SetPointer({100, 50});
    eng.Step(kDt);
    Input::SetPointer({130, 40}, true);
    // The first step set the baseline (100, 50), so this one gives a delta of (130 - 100, 40 - 50)
    // = (30, -10).
    eng.Step(kDt);
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 40));
    EXPECT_EQ(Input::pointerDelta(), Vec2(30, -10));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    Input::SetPointer({130, 40}, false);
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerDelta(), Vec2(0, 0));
}

TEST(Input, SourcesArePolledBeforeTheFrameLatches) {
    struct Pad : InputSource {
        int polls = 0;
        void Poll(InputSystem& in) override {
            ++polls;
            in.SetVirtualAxis("Vertical", 0.5f);
            // Space is down on the first poll and up from the second. The test sees down and up in
            // those same steps, which works only if polling precedes the latch.
            in.SetKey(KeyCode::Space, polls == 1);
        }
    };
    Engine eng;
    // The unique_ptr hands the source over; the raw pointer is kept to read as a Pad and to name
    // it to RemoveSource later.
    auto* pad = static_cast<Pad*>(Input::System().AddSource(std::make_unique<Pad>()));
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    eng.Step(kDt);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    Input::System().RemoveSource(pad);
    eng.Step(kDt);
}

TEST(KeyCode, NamesParseInEitherSpelling) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"space", KeyCode::Space},     {"left shift", KeyCode::LeftShift}, {"LeftShift", KeyCode::LeftShift},
                 {"1", KeyCode::Alpha1},        {"up", KeyCode::UpArrow},           {"F12", KeyCode::F12},
                 {"mouse 0", KeyCode::Mouse0},  {"enter", KeyCode::Return},         {"x", KeyCode::X},
                 {"bogus", KeyCode::None},      {"", KeyCode::None}};
    for (auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // Round trip over every code from 1 up: a key whose name is missing, or shared with another
    // key, fails here.
    for (int i = 1; i < kKeyCodeCount; ++i) EXPECT_EQ(KeyCodeFromName(KeyCodeName(KeyCode(i))), KeyCode(i));
}
