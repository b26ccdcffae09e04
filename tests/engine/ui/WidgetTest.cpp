/*
 * Drives sliders, toggles, text fields, joysticks and image tweens as a player or game code would,
 * then checks the value, the visible part and the events raised. Pointer calls on the EventSystem
 * and direct calls such as TypeText take effect at once, without a frame. Typed text and keys sent
 * through Input, the axes a joystick feeds and running tweens are checked after the engine has
 * been stepped. A new engine and canvas are built for each test or table row, so no widget is
 * carried over.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {
constexpr float kDt = 1 / 60.f;
// The middle of the 800×600 screen in pixels, which is where a widget placed at {0, 0} on the
// canvas has its centre.
const Vec2 kCentre{400, 300};
} // namespace

TEST(Slider, ValueIsClampedAndRoundedForWholeNumbers) {
    // Whole numbers round to the nearest, 4.4 to 4 and 4.6 to 5, and out-of-range values stop at
    // the nearer end. Setting NaN must leave the slider at a usable value, here 0.
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {{0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3, 1},    {0, 1, false, -2, 0},
                 {0, 10, true, 4.4f, 4},      {0, 10, true, 4.6f, 5}, {5, 10, true, 99, 10},
                 {0, 1, false, std::nanf(""), 0}};
    for (auto& c : cases) {
        Engine eng;
        auto* canvas = MakeCanvas(eng);
        auto* s = MakeRect(eng, canvas->transform(), "Slider", {0, 0}, {200, 20})->gameObject().AddComponent<Slider>();
        // The maximum goes first because a slider starts out with the range 0 to 1: for the 5..10
        // row, a minimum of 5 set first would lie above the maximum.
        s->SetMaxValue(c.max);
        s->SetMinValue(c.min);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(Slider, SettingBeforeListenersAttachNotifiesNobodyLater) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* s = MakeRect(eng, canvas->transform(), "Volume", {0, 0}, {200, 20})->gameObject().AddComponent<Slider>();
    s->SetValue(0.7f);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // Gives a notification held back until the next frame the chance to show up; none may, as the
    // value was set before anyone listened.
    eng.Step(kDt);
    EXPECT_TRUE(heard.empty());
    s->SetValue(0.7f);  // unchanged
    // The list is checked without another frame, so listeners must be called from within SetValue,
    // and only when the value differs.
    s->SetValue(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.2f}));
}

TEST(Slider, PressAndDragSetTheValueAcrossItsRect) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* rt = MakeRect(eng, canvas->transform(), "Slider", {0, 0}, {200, 20});
    rt->gameObject().AddComponent<Image>();
    auto* s = rt->gameObject().AddComponent<Slider>();
    auto* fill = MakeRect(eng, rt->transform(), "Fill", {0, 0}, {0, 0});
    s->SetFillRect(fill);
    auto& es = EventSystem::Get();
    // The slider covers 300 to 500 on screen, so 350 is 50 / 200 = 0.25 and the drag to 460 is 160
    // / 200 = 0.8. The fill shows the value by moving its right anchor to the same fraction.
    es.PressAt({350, 300});  // a quarter across
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    es.DragTo({460, 300});
    es.ReleaseAt({460, 300});
    EXPECT_NEAR(s->value(), 0.8f, 1e-4);
    EXPECT_NEAR(fill->anchorMax().x, 0.8f, 1e-4);
}

TEST(Toggle, ClickFlipsAndShowsTheCheckMark) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* img = MakeImage(eng, canvas->transform(), "Toggle", {0, 0}, {50, 50});
    auto* t = img->gameObject().AddComponent<Toggle>();
    auto* check = MakeImage(eng, img->transform(), "Check", {0, 0}, {20, 20});
    // The mark lies over the middle of the toggle, just where the click lands, so it is taken out
    // of hit testing.
    check->raycastTarget = false;
    t->SetGraphic(check);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EventSystem::Get().ClickAt(kCentre);
    // A toggle starts switched on, so the first click turns it off. The mark is hidden by
    // disabling the image, and the listener gets the new state.
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

namespace {
// Builds a field centred on the screen, so a click at kCentre focuses it. Its label lies over that
// point and must not catch the click.
InputField* MakeField(Engine& eng, Canvas* canvas) {
    auto* img = MakeImage(eng, canvas->transform(), "NameField", {0, 0}, {200, 40});
    auto* f = img->gameObject().AddComponent<InputField>();
    auto* label = MakeRect(eng, img->transform(), "Text", {0, 0}, {180, 30})->gameObject().AddComponent<Text>();
    label->raycastTarget = false;
    f->SetTextComponent(label);
    return f;
}
} // namespace

TEST(InputField, ValidationPerContentType) {
    // A minus is kept only at the start of an integer. Names lose leading and doubled spaces and
    // digits, and get a capital at the start and after a space but not after an apostrophe. The
    // non-Latin name must come back byte for byte, so its first letter is not changed either.
    struct Case {
        InputContentType type;
        const char* typed;
        const char* expected;
    } cases[] = {
        {InputContentType::Standard, "Hi there!", "Hi there!"},
        {InputContentType::IntegerNumber, "-12a3-4", "-1234"},
        {InputContentType::Alphanumeric, "ab_c 12!", "abc12"},
        {InputContentType::Name, "  john  o'neil3", "John O'neil"},
        {InputContentType::Name, "\xd0\xb0\xd0\xbd\xd1\x8f", "\xd0\xb0\xd0\xbd\xd1\x8f"},  // Cyrillic stays
        {InputContentType::Standard, "tab\there", "tabhere"},
    };
    for (auto& c : cases) {
        Engine eng;
        auto* f = MakeField(eng, MakeCanvas(eng));
        f->contentType = c.type;
        // Has to come before TypeText, which does nothing on a field that is not focused.
        f->ActivateInputField();
        f->TypeText(c.typed);
        EXPECT_EQ(f->text(), c.expected) << c.typed;
        EXPECT_EQ(f->textComponent()->text, c.expected);
    }
}

TEST(InputField, CharacterLimitCountsCharactersNotBytes) {
    Engine eng;
    auto* f = MakeField(eng, MakeCanvas(eng));
    f->characterLimit = 3;
    // Each character takes three bytes, so the limit of 3 keeps nine of the twelve. It holds for
    // text set by code as well as for typing.
    f->SetText("\xe5\xb0\x8f\xe9\xb9\xbf\xe5\xad\x90\xe5\xa5\xbd");  // four CJK characters
    EXPECT_EQ(f->text(), "\xe5\xb0\x8f\xe9\xb9\xbf\xe5\xad\x90");
    f->ActivateInputField();
    // Removes a whole character, all three bytes, which leaves room for one more: the "a" fits and
    // the "b" is dropped.
    f->Backspace();
    f->TypeText("ab");
    // The literal is split because a hex escape reads on through every hex digit, and "a" is one.
    EXPECT_EQ(f->text(), "\xe5\xb0\x8f\xe9\xb9\xbf" "a");
}

TEST(InputField, TypingThroughInputEndsWithReturnAndRaisesEndEdit) {
    Engine eng;
    auto* f = MakeField(eng, MakeCanvas(eng));
    f->characterLimit = 25;
    int changes = 0;
    std::vector<std::string> ended;
    f->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Input::AddTypedText("Fawn");  // not focused yet: ignored
    // The frame uses up the typed text while nothing has focus, so it cannot turn up in the field
    // after the click.
    eng.Step(kDt);
    EventSystem::Get().ClickAt(kCentre);
    EXPECT_TRUE(f->isFocused());
    Input::AddTypedText("Bambi");
    eng.Step(kDt);
    Input::SetKey(KeyCode::Backspace, true);
    eng.Step(kDt);
    // Released in the same frame that Return goes down, so the last frame ends the edit without
    // deleting another letter.
    Input::SetKey(KeyCode::Backspace, false);
    Input::SetKey(KeyCode::Return, true);
    eng.Step(kDt);
    EXPECT_EQ(f->text(), "Bamb");
    // Five letters arriving in one frame count as one change, and the Backspace is the second.
    // Return adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bamb"}));
}

TEST(InputField, ClickingElsewhereEndsTheEdit) {
    Engine eng;
    auto* f = MakeField(eng, MakeCanvas(eng));
    std::vector<std::string> ended;
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    EventSystem::Get().ClickAt(kCentre);
    f->TypeText("Doe");
    // The field covers 300 to 500 across and 280 to 320 up, so this click is well outside it. It
    // ends the edit with the text kept, and later typing is ignored.
    EventSystem::Get().ClickAt({5, 5});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Doe"}));
    f->TypeText("x");
    EXPECT_EQ(f->text(), "Doe");
}

TEST(Joystick, DragDrivesTheAxesAndReleaseRecentres) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* area = MakeImage(eng, canvas->transform(), "MobileSingleStickControl", {0, 0}, {400, 400});
    auto* base = MakeImage(eng, area->transform(), "Base", {0, 0}, {120, 120});
    auto* knob = MakeImage(eng, base->transform(), "Knob", {0, 0}, {50, 50});
    auto* stick = area->gameObject().AddComponent<Joystick>();
    stick->movementRange = 50;
    stick->SetBase(&base->rectTransform());
    stick->SetKnob(&knob->rectTransform());

    auto& es = EventSystem::Get();
    es.PressAt(kCentre);
    // An axis is the drag distance over the movement range: 25 / 50 = 0.5.
    es.DragTo(kCentre + Vec2(25, 0));
    eng.Step(kDt);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-4);
    // The pointer is now at y 600, above the area's top edge at 500, yet the stick still follows
    // it. The knob stops 50 above the centre, at 350.
    es.DragTo(kCentre + Vec2(0, 300));  // beyond the range: clamped
    eng.Step(kDt);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 1, 1e-4);
    EXPECT_NEAR(knob->rectTransform().screenRect().center().y, 350, 1e-3);
    es.ReleaseAt(kCentre + Vec2(0, 300));
    eng.Step(kDt);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_NEAR(knob->rectTransform().screenRect().center().y, 300, 1e-3);
}

TEST(Joystick, MoveToTouchJumpsTheBaseAndReturnsItToTheStart) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* area = MakeImage(eng, canvas->transform(), "Area", {0, 0}, {400, 400});
    auto* base = MakeRect(eng, area->transform(), "Base", {-100, -100}, {120, 120});
    auto* stick = area->gameObject().AddComponent<Joystick>();
    stick->moveToTouch = true;
    stick->SetBase(base);
    EventSystem::Get().PressAt(kCentre + Vec2(50, 50));
    EXPECT_NEAR(base->screenRect().center().x, 450, 1e-3);
    // The base jumps from (300, 200) to the finger at (450, 350), so the press itself is no
    // deflection. Release puts the base back at the position it had before.
    EXPECT_EQ(stick->value(), Vec2(0));
    EventSystem::Get().ReleaseAt(kCentre + Vec2(50, 50));
    EXPECT_EQ(base->anchoredPosition(), Vec2(-100, -100));
}

TEST(Widgets, ImageColourTweensAndStopsWhenTheImageIsDestroyed) {
    Engine eng;
    auto* canvas = MakeCanvas(eng);
    auto* coin = MakeImage(eng, canvas->transform(), "Coin", {0, 0}, {10, 10});
    auto* star = MakeImage(eng, canvas->transform(), "Star", {0, 0}, {10, 10});
    star->SetColor({1, 1, 1, 0});
    int done = 0;
    Tween::ColorTo(coin, Color::Green(), 0.3f);
    Tween::Fade(star, 1, 0.3f).SetUnscaledTime().OnComplete([&] { ++done; });
    Tween::FillAmount(coin, 0, 0.3f).OnComplete([&] { ++done; });
    eng.Step(0.1f);
    // A third of the way through the coin's tweens. They must stop without touching the destroyed
    // image, and the fill tween must not report completion.
    Destroy(&coin->gameObject());
    eng.StepFrames(5, 0.1f);
    EXPECT_EQ(star->color().a, 1);
    // Only the star's callback has run. The five further frames make 0.6 s in all, twice the
    // tween's length, and its alpha ends on exactly 1.
    EXPECT_EQ(done, 1);
}
