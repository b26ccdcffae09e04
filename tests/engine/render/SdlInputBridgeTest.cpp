/*
 * Feeds made-up SDL events and a virtual controller to a hidden window and checks what Input,
 * EventSystem and a focused InputField report afterwards. The push helpers only queue events;
 * nothing reaches Input until Bridged::Frame pumps the queue and then steps the engine, so the
 * input checks come after a Frame. Each test builds its own Bridged and is skipped when no window
 * can be made. The SDL queue belongs to the whole process, so an event pushed but not pumped would
 * outlive the code that pushed it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The height also flips the mouse: SDL counts rows from the top and Input from the bottom, so
// window row y reads as kH - 1 - y.
constexpr int kW = 320, kH = 240;

// Members are initialised in the order they are declared, and rs is looked up from eng, so eng has
// to stay first.
struct Bridged {
    Engine eng;
    RenderSystem& rs = RenderSystem::Of(eng);

    // Returns false, with no frame run, when the window cannot be created. On success one frame
    // runs at once, so events queued by opening the window are pumped before a test pushes its
    // own.
    bool Open() {
        WindowSettings ws;
        ws.width = kW;
        ws.height = kH;
        ws.hidden = true;
        ws.vsync = false;
        ws.targetFps = 0;
        if (!rs.CreateWindow(ws)) return false;
        Frame();
        return true;
    }
    // What the app loop does: window events, then one engine frame.
    void Frame() {
        // Pumping comes first so that the step already sees the events pushed before this call.
        rs.PumpEvents();
        // A fixed step keeps the outcome independent of how long the test really takes.
        eng.Step(1 / 60.f);
    }
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would end the helper and let the test run on without a window.
#define OPEN_OR_SKIP(b) \
    if (!(b).Open()) GTEST_SKIP() << "no window with an OpenGL 3.3 context could be created here"

// Both the symbol and the scancode are set because they can disagree, as in the Cyrillic case
// below. SDL copies the event into its queue, so the local may go out of scope.
void PushKey(SDL_Keycode sym, SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

// SDL_Event is a union, so the type decides which member may be filled. The position is in window
// pixels from the top left, and button is ignored for motion.
void PushMouse(Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// The event holds its text in a fixed array. Copying at most one byte less than its size into a
// zeroed event keeps the terminator; longer text would be cut, perhaps in the middle of a UTF-8
// character.
void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

} // namespace

// Press and release get a frame each, so the down edge, the held state and the up edge can be told
// apart. One window serves all rows, and releasing the key leaves it up before the next row.
TEST(SdlInputBridge, KeysReachInputAsKeyCodesAndTheirButtons) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        KeyCode key;
        const char* button;  // bound to it by default, or null
    } cases[] = {
        {SDLK_e, SDL_SCANCODE_E, KeyCode::E, "Eat"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space, "Jump"},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift, "Sprint"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape, "Cancel"},
        {SDLK_UP, SDL_SCANCODE_UP, KeyCode::UpArrow, nullptr},
        {SDLK_1, SDL_SCANCODE_1, KeyCode::Alpha1, nullptr},
        {SDLK_F5, SDL_SCANCODE_F5, KeyCode::F5, nullptr},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KeyCode::Backspace, nullptr},
        // A Cyrillic layout reports 'ц' on the W key: the key's position decides.
        {SDL_Keycode(0x0446), SDL_SCANCODE_W, KeyCode::W, nullptr},
    };
    Bridged b;
    OPEN_OR_SKIP(b);
    for (auto& c : cases) {
        SCOPED_TRACE(KeyCodeName(c.key));
        PushKey(c.sym, c.scancode, true);
        b.Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        if (c.button) {
            EXPECT_TRUE(Input::GetButtonDown(c.button));
        }
        PushKey(c.sym, c.scancode, false);
        b.Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

// Both events land in one frame. Comparing only the key's state at frame ends would see "up" twice
// and lose the press, so the edges have to come from the events themselves.
TEST(SdlInputBridge, PressAndReleaseBetweenTwoFramesStillReadAsDownAndUp) {
    Bridged b;
    OPEN_OR_SKIP(b);
    PushKey(SDLK_j, SDL_SCANCODE_J, true);
    PushKey(SDLK_j, SDL_SCANCODE_J, false);
    b.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST(SdlInputBridge, MouseIsReportedInPixelsFromTheBottomLeft) {
    Bridged b;
    OPEN_OR_SKIP(b);
    PushMouse(SDL_MOUSEMOTION, 30, 10);
    b.Frame();
    // Row 10 from the top reads as 240 - 1 - 10 = 229 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec2(30, kH - 1 - 10));
    // No motion event is sent here: the button events carry the new position themselves. Row 239
    // is the bottom one, so y becomes 0.
    PushMouse(SDL_MOUSEBUTTONDOWN, 40, kH - 1, SDL_BUTTON_LEFT);
    PushMouse(SDL_MOUSEBUTTONDOWN, 40, kH - 1, SDL_BUTTON_RIGHT);
    b.Frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(40, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL numbers the left button 1 and the right one 3, while Input has them at 0 and 1. Merely
    // subtracting one would put the right button at 2, which the next check rules out.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    PushMouse(SDL_MOUSEBUTTONUP, 40, kH - 1, SDL_BUTTON_LEFT);
    b.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Only the left button was released, so the right one is still held.
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST(SdlInputBridge, TextInputRunsWhileAFieldIsFocusedAndTypesIntoIt) {
    Bridged b;
    OPEN_OR_SKIP(b);
    auto* canvas = b.eng.CreateGameObject("Canvas")->AddComponent<Canvas>();
    auto* go = b.eng.CreateGameObject("Field", &canvas->transform());
    RectTransform::Of(*go).SetSizeDelta({200, 30});
    auto* label = b.eng.CreateGameObject("Label", &go->transform())->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->SetTextComponent(label);
    b.Frame();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no IME prompts while playing";

    EventSystem::Get().SetSelectedGameObject(go);
    field->ActivateInputField();
    b.Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Two text events in the same frame must be joined in the order they arrived, with multi-byte
    // characters intact.
    PushText("héllo");
    PushText("鹿");
    b.Frame();
    EXPECT_EQ(Input::inputString(), "héllo鹿");
    EXPECT_EQ(field->text(), "héllo鹿");

    field->DeactivateInputField();
    // Switching off is given two frames before the check, where switching on had one.
    b.Frame();
    b.Frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// Nothing here sets the UI's screen size, so it has to come from the window that Open created.
TEST(SdlInputBridge, WindowSizeIsTheScreenSizeOfTheUi) {
    Bridged b;
    OPEN_OR_SKIP(b);
    EXPECT_EQ(EventSystem::Get().screenWidth(), kW);
    EXPECT_EQ(EventSystem::Get().screenHeight(), kH);
}

// Unlike pushed key events, a virtual pad's axes and buttons keep their values until set again, so
// each step inherits what the earlier ones left pressed.
TEST(SdlInputBridge, AttachedControllerDrivesAxesAndButtonsUntilUnplugged) {
    // A hidden test window never has focus, and SDL drops pad events of unfocused apps.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Bridged b;
    OPEN_OR_SKIP(b);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full counts declared, the SDL_CONTROLLER constants can serve directly as the raw
    // axis and button indices in the calls below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) GTEST_SKIP() << "SDL cannot make a virtual controller here: " << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr) << SDL_GetError();
    b.Frame();  // hot-plug event

    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    b.Frame();
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 1, 1e-3);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0, 1e-3);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Gamepad")) << "the pad is the device in use";
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    b.Frame();
    EXPECT_LT(Input::GetAxisRaw("Look X"), -0.9f) << "the right stick looks around";
    EXPECT_TRUE(Input::GetButton("PickUp"));
    EXPECT_FALSE(Input::GetButton("Fire1")) << "the shoulder takes, it does not bite";
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0);
    PushKey(SDLK_e, SDL_SCANCODE_E, true);
    b.Frame();
    // The left stick is still pushed fully right and A is still down in this frame, so a pad that
    // is merely held must not outweigh a fresh key press.
    EXPECT_FALSE(Input::GetButton("Gamepad")) << "a key makes the keyboard the device in use";
    PushKey(SDLK_e, SDL_SCANCODE_E, false);

    // Up on the stick is negative in SDL; small deflections are inside the dead zone.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // The trigger is an axis in SDL but is read as a button here: full travel has to count as a
    // press.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    b.Frame();
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0, 0.1);
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.9f);
    EXPECT_TRUE(Input::GetButton("Sprint"));
    // The stick clicks open the map and the looks menu (the d-pad walks).
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_LEFTSTICK, 1);
    b.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Map"));
    EXPECT_TRUE(Input::GetButtonDown("Looks"));

    // Menus: the d-pad moves the focus ring through the movement axes, A presses, and the
    // main menu's own buttons sit on buttons it has no other use for.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    // A has been down since the first pad step. It must be up for one frame, or the press below
    // would be no new edge for "Submit".
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    b.Frame();
    EXPECT_LT(Input::GetAxisRaw("Vertical"), -0.9f);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    for (auto button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK,
                        SDL_CONTROLLER_BUTTON_LEFTSHOULDER})
        SDL_JoystickSetVirtualButton(joy, button, 1);
    b.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    for (const char* name : {"Settings", "Meadow", "Achievements", "FreePrize"}) EXPECT_TRUE(Input::GetButtonDown(name)) << name;

    SDL_JoystickClose(joy);
    // A and the left trigger are still held when the pad goes, so the checks below show that
    // removal itself clears "Jump" and "Sprint".
    SDL_JoystickDetachVirtual(index);
    b.Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Sprint"));
}
