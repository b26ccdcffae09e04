/*
 * Checks how arrow keys, Enter and pointer presses show, move, use and hide keyboard focus among
 * buttons on an 800×600 canvas. All but the stepper test build a Board, feed it input and step the
 * engine frame by frame, because the navigator acts on input while a frame runs. The neighbour
 * search is tested without keys, through static calls on a list of targets. The window tests put
 * further FocusScopes over the first and watch which one is on top, where the focus lands, and
 * where it goes once the front scope is switched off.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusStepper.h"

using namespace engine;
using namespace uitest;

namespace {
constexpr float kDt = 1 / 60.f;

std::string NameOf(const GameObject* o) { return o ? o->name() : "<none>"; }

// Six buttons on an 800×600 canvas that is itself the scope:
//   A  B  C
//   D     E
//   F (wide, under A and B)
struct Board {
    // Members are initialised in the order written, and later ones use earlier ones: the canvas
    // needs the engine, the scope and buttons need the canvas. Moving a line up could read a
    // member that is not set yet.
    Engine eng;
    Canvas* canvas = MakeCanvas(eng);
    FocusScope* scope = canvas->gameObject().AddComponent<FocusScope>();
    // Slot i counts the clicks of buttons[i], A to F. The listeners hold pointers into this array,
    // so a Board must stay where it was built; a copy's buttons would still count into the first
    // one.
    int clicks[6] = {};
    Button* buttons[6] = {
        MakeButton(eng, canvas->transform(), "A", {-200, 100}, {100, 60}, &clicks[0]),
        MakeButton(eng, canvas->transform(), "B", {0, 100}, {100, 60}, &clicks[1]),
        MakeButton(eng, canvas->transform(), "C", {200, 100}, {100, 60}, &clicks[2]),
        MakeButton(eng, canvas->transform(), "D", {-200, -100}, {100, 60}, &clicks[3]),
        MakeButton(eng, canvas->transform(), "E", {200, -100}, {100, 60}, &clicks[4]),
        MakeButton(eng, canvas->transform(), "F", {-100, -220}, {300, 40}, &clicks[5]),
    };
    FocusNavigator& nav = FocusNavigator::Get();

    // A frame runs before the test body, so the first key meets a scene the engine has already
    // stepped once.
    Board() { eng.Step(kDt); }
    GameObject* Named(const char* name) { return eng.Find(name); }
    // Takes two frames: one with the key down, one with it up. Without the second, another Tap of
    // the same key would look like a key still held rather than a new press.
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        eng.Step(kDt);
        Input::SetKey(key, false);
        eng.Step(kDt);
    }
    std::string Focused() const { return NameOf(nav.focused()); }
};

} // namespace

TEST(FocusNavigator, EachDirectionGoesToTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        Vec2 direction;
        const char* to;
    } cases[] = {
        {"A", {1, 0}, "B"},
        {"A", {0, -1}, "D"},            // the one straight under beats the wide bar further down
        {"B", {0, -1}, "F"},            // in line below, though D and E are nearer off to the sides
        {"E", {-1, 0}, "D"},            // in line to the left, not the bar down-left
        {"F", {0, 1}, "D"},             // the nearest of those above it
        {"D", {1, 0}, "E"},
        {"C", {0, -1}, "E"},
        {"G", {1, 0}, "H"},             // far ahead in line beats the near A, more below than ahead
        {"G", {0, -1}, "A"},
        {"C", {1, 0}, "H"},             // nothing within a quarter turn: the nearest that way at all
        {"H", {1, 0}, "<none>"},
    };
    Board b;
    // G spans 260 to 300 in height and H 270 to 310, so they are in line although 590 units apart.
    // A is only 90 across from G but 180 below it, so it loses to the right and wins downward.
    MakeButton(b.eng, b.canvas->transform(), "G", {-290, 280}, {60, 40}, nullptr);
    // From C, H lies 100 across and 190 up, about 62° off the rightward line. It is therefore
    // reachable only through the fallback that takes whatever lies that way.
    MakeButton(b.eng, b.canvas->transform(), "H", {300, 290}, {40, 40}, nullptr);
    b.eng.Step(kDt);
    const auto targets = FocusNavigator::Targets(*b.scope);
    ASSERT_EQ(targets.size(), 8u);
    for (const Case& c : cases) {
        GameObject* next = FocusNavigator::Neighbour(targets, *b.Named(c.from), c.direction);
        EXPECT_EQ(NameOf(next), c.to) << "from " << c.from << " toward (" << c.direction.x << ", " << c.direction.y << ")";
    }
}

TEST(FocusNavigator, TheFirstArrowShowsTheRingTheNextOnesMoveItAndEnterPressesTheFocusedButton) {
    Board b;
    Input::PressButton("Submit");
    b.eng.Step(kDt);
    Input::ReleaseButton("Submit");
    b.eng.Step(kDt);
    EXPECT_EQ(b.clicks[0], 0) << "Enter goes nowhere before the ring shows";
    EXPECT_FALSE(b.nav.ringShown());

    // This arrow is spent on showing the ring, so the focus stays on A. The next two move it,
    // right to B and then down to F.
    b.Tap(KeyCode::RightArrow);
    EXPECT_EQ(b.Focused(), "A") << "the top-left button is focused first";
    EXPECT_TRUE(b.nav.ringShown());
    b.Tap(KeyCode::RightArrow);
    b.Tap(KeyCode::DownArrow);
    EXPECT_EQ(b.Focused(), "F");
    EXPECT_EQ(b.eng.Find("FocusRing")->transform().parent(), &b.Named("F")->transform()) << "the ring is drawn round it";

    // Pressed by hand instead of with Tap, because TookThisFrame holds only for the frame of the
    // press and Tap would already have run the release frame.
    Input::SetKey(KeyCode::Return, true);
    b.eng.Step(kDt);
    EXPECT_TRUE(b.nav.TookThisFrame("Submit"));
    Input::SetKey(KeyCode::Return, false);
    b.eng.Step(kDt);
    EXPECT_FALSE(b.nav.TookThisFrame("Submit"));
    EXPECT_EQ(b.clicks[5], 1);
    EXPECT_EQ(b.clicks[0] + b.clicks[1] + b.clicks[2] + b.clicks[3] + b.clicks[4], 0);

    // A pointer press hides the ring, and Enter no longer goes to the focus.
    Input::SetPointer({10, 10}, true);
    b.eng.Step(kDt);
    Input::SetPointer({10, 10}, false);
    b.eng.Step(kDt);
    // The press at (10, 10) touches no button: F, the lowest, covers 150 to 450 across and 60 to
    // 100 up in pixels. The ring is hidden by a press anywhere, not by a click on a widget.
    EXPECT_FALSE(b.nav.ringShown());
    b.Tap(KeyCode::Return);
    EXPECT_EQ(b.clicks[5], 1);
}

TEST(FocusNavigator, ButtonsThatCannotBePressedAreSkipped) {
    Board b;
    b.buttons[1]->interactable = false;
    b.buttons[3]->gameObject().SetActive(false);
    b.Tap(KeyCode::RightArrow);
    b.Tap(KeyCode::RightArrow);
    EXPECT_EQ(b.Focused(), "C") << "past the disabled B";
    // B is passed over on the way back too, so this lands on A, and the next arrow goes down from
    // there.
    b.Tap(KeyCode::LeftArrow);
    b.Tap(KeyCode::DownArrow);
    EXPECT_EQ(b.Focused(), "F") << "past the hidden D";
    // The focused button going away moves the focus to one still there.
    b.buttons[5]->gameObject().SetActive(false);
    b.eng.Step(kDt);
    // E's centre is closer to F's than A's is, about 323 units against 335, so the replacement is
    // not chosen by distance from the lost button.
    EXPECT_EQ(b.Focused(), "A");
}

TEST(FocusNavigator, AWindowOnTopKeepsTheFocusInsideItAndClosingItGivesTheFocusBack) {
    Board b;
    b.Tap(KeyCode::RightArrow);
    b.Tap(KeyCode::RightArrow);
    ASSERT_EQ(b.Focused(), "B");

    // The window is a child of the canvas that carries the first scope, so scopes may nest; the
    // inner one takes over once a frame has run.
    auto* window = MakeImage(b.eng, b.canvas->transform(), "Window", {0, 0}, {400, 200})->gameObject().AddComponent<FocusScope>();
    int yes = 0, no = 0;
    MakeButton(b.eng, window->transform(), "Yes", {-100, 0}, {120, 50}, &yes);
    MakeButton(b.eng, window->transform(), "No", {100, 0}, {120, 50}, &no);
    b.eng.Step(kDt);
    EXPECT_EQ(b.nav.Top(), window);
    EXPECT_EQ(b.Focused(), "Yes");
    // The first Right goes from Yes to No and the other three find nothing in the window. B and C
    // lie above No and would be candidates for Up if the search left the scope.
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow})
        b.Tap(key);
    EXPECT_EQ(b.Focused(), "No") << "the buttons behind the window are never reached";
    b.Tap(KeyCode::Return);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(b.clicks[1], 0);

    window->gameObject().SetActive(false);
    b.eng.Step(kDt);
    EXPECT_EQ(b.Focused(), "B") << "back where it was before the window";
}

TEST(FocusNavigator, AStepperRowTakesLeftAndRightAndEnterAndItsOwnButtonsAreNotStops) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    canvas->gameObject().AddComponent<FocusScope>();
    int down = 0, up = 0, bought = 0, close = 0;
    auto* row = MakeImage(eng, canvas->transform(), "Row", {0, 100}, {500, 60})->gameObject().AddComponent<FocusStepper>();
    row->decrease = MakeButton(eng, row->transform(), "Less", {-200, 0}, {50, 50}, &down);
    row->increase = MakeButton(eng, row->transform(), "More", {150, 0}, {50, 50}, &up);
    row->press = MakeButton(eng, row->transform(), "Buy", {220, 0}, {50, 50}, &bought);
    MakeButton(eng, canvas->transform(), "Close", {0, -100}, {200, 60}, &close);
    eng.Step(kDt);
    auto& nav = FocusNavigator::Get();
    auto tap = [&](KeyCode key) {
        Input::SetKey(key, true);
        eng.Step(kDt);
        Input::SetKey(key, false);
        eng.Step(kDt);
    };
    // The first arrow only shows the ring, so Down leaves the focus on Row, the upper stop, and
    // does not go on to Close.
    tap(KeyCode::DownArrow);
    EXPECT_EQ(NameOf(nav.focused()), "Row");
    tap(KeyCode::RightArrow);
    tap(KeyCode::RightArrow);
    tap(KeyCode::LeftArrow);
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(NameOf(nav.focused()), "Row");
    tap(KeyCode::Return);
    EXPECT_EQ(bought, 1) << "Enter presses the row's own button";
    row->press->gameObject().SetActive(false);  // owned: no Buy
    tap(KeyCode::Return);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(up, 2) << "and does not browse instead";
    tap(KeyCode::DownArrow);
    EXPECT_EQ(NameOf(nav.focused()), "Close");
    // The two are Row and Close. Less and More are still active here, so they are left out because
    // the row owns them, not because they are hidden.
    EXPECT_EQ(FocusNavigator::Targets(*canvas->gameObject().GetComponent<FocusScope>()).size(), 2u);
}

TEST(FocusNavigator, ADirectionHeldAsAWindowOpensWaitsForAReleaseAndAHeldOneRepeats) {
    Board b;
    b.Tap(KeyCode::RightArrow);  // ring on A
    Input::SetKey(KeyCode::RightArrow, true);
    b.eng.Step(kDt);
    EXPECT_EQ(b.Focused(), "B");
    // About 18 frames, which with the press makes some 0.32 s held. The next batch brings it to
    // about 0.62 s, so the first repeat has to fall between the two.
    b.eng.StepFrames(int(0.3f / kDt), kDt);
    EXPECT_EQ(b.Focused(), "B") << "no repeat before the delay";
    b.eng.StepFrames(int(0.3f / kDt), kDt);
    // Nothing lies to the right of C on this board, so the result is the same however many repeats
    // fit into the time.
    EXPECT_EQ(b.Focused(), "C") << "held, it repeats";

    // Still holding right as a window comes up: the window's focus stays put.
    auto* window = MakeImage(b.eng, b.canvas->transform(), "Window", {0, 0}, {400, 200})->gameObject().AddComponent<FocusScope>();
    MakeButton(b.eng, window->transform(), "Yes", {-100, 0}, {120, 50}, nullptr);
    MakeButton(b.eng, window->transform(), "No", {100, 0}, {120, 50}, nullptr);
    // A full second is well past the repeat delay, so a held key that still counted would have
    // moved the focus to No.
    b.eng.StepFrames(60, kDt);
    EXPECT_EQ(b.Focused(), "Yes");
    Input::SetKey(KeyCode::RightArrow, false);
    b.eng.Step(kDt);
    b.Tap(KeyCode::RightArrow);
    EXPECT_EQ(b.Focused(), "No");
}

TEST(FocusNavigator, AWindowOnACanvasDrawnHigherStaysInFrontOfOneOpenedLaterBelowIt) {
    Board b;
    Canvas* over = MakeCanvas(b.eng, "Over", 90);
    auto* high = over->gameObject().AddComponent<FocusScope>();
    MakeButton(b.eng, over->transform(), "Allow", {0, 0}, {120, 50}, nullptr);
    b.eng.Step(kDt);
    auto* low = MakeImage(b.eng, b.canvas->transform(), "Later", {0, 0}, {300, 200})->gameObject().AddComponent<FocusScope>();
    MakeButton(b.eng, low->transform(), "Start", {0, 0}, {120, 50}, nullptr);
    b.eng.Step(kDt);
    EXPECT_EQ(b.nav.Top(), high);
    // No key is pressed in this test: the focus follows the front scope even before an arrow has
    // shown the ring.
    EXPECT_EQ(b.Focused(), "Allow");
    // With the higher canvas gone, two scopes remain on the lower one, and the later window wins
    // over the board's own scope.
    over->gameObject().SetActive(false);
    b.eng.Step(kDt);
    EXPECT_EQ(b.nav.Top(), low);
    EXPECT_EQ(b.Focused(), "Start");
}
