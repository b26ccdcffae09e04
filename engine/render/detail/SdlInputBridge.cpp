/*
 * Turns SDL keyboard, mouse, text and game controller events into input actions for the engine.
 * Handle translates an event and pushes Actions onto a queue; the SdlSource registered with the
 * InputSystem replays them in order when it is polled. The bridge state is a single shared object,
 * but the queue is held by both sides, so the source can outlive the session. Open must come
 * first, since Handle and BeginFrame do nothing without a queue. Close queues the last releases
 * and shuts the queue.
 */
#include "engine/render/detail/SdlInputBridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace engine::detail {

namespace {

constexpr float kStickDeadZone = 0.2f;
// Two levels: a trigger at 0.4 stays pressed if it was pressed and stays up if it was not.
constexpr float kTriggerOn = 0.5f, kTriggerOff = 0.3f;

// One queued change. Key uses key and on, Pointer uses position, Text uses text, Button uses text
// and on, Axis uses text and value. The braced initialisers below rely on this field order.
struct Action {
    enum class Kind { Key, Pointer, Text, Button, Axis } kind;
    KeyCode key = KeyCode::None;
    bool on = false;
    Vec2 position{0};
    std::string text;  // typed text, or the button / axis name
    float value = 0;
};

struct Queue {
    std::vector<Action> actions;
    bool open = true;  // closed: takes nothing new
};

// Lives in the InputSystem; replays what the window saw since the last frame.
class SdlSource : public InputSource {
public:
    explicit SdlSource(std::shared_ptr<Queue> q) : queue_(std::move(q)) {}
    void Poll(InputSystem& in) override {
        // The queue is emptied before the replay, so an action goes out once and anything pushed
        // meanwhile waits for the next poll.
        for (auto& a : std::exchange(queue_->actions, {})) {
            switch (a.kind) {
            case Action::Kind::Key: in.SetKey(a.key, a.on); break;
            case Action::Kind::Pointer: in.SetPointer(a.position); break;
            case Action::Kind::Text: in.AddTypedText(a.text); break;
            case Action::Kind::Button:
                if (a.on)
                    in.PressButton(a.text);
                else
                    in.ReleaseButton(a.text);
                break;
            case Action::Kind::Axis: in.SetVirtualAxis(a.text, a.value); break;
            }
        }
    }

private:
    std::shared_ptr<Queue> queue_;
};

struct Pad {
    SDL_GameController* controller = nullptr;
    std::string name;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    Vec2 stick{0};  // y up
    Vec2 look{0};   // right stick, y up
    bool leftTrigger = false;
    bool rightTrigger = false;
};

// padButtons, padAxes and padLook hold what was last queued, so that only changes are sent.
// Assigning a fresh Bridge resets everything, which Close relies on.
struct Bridge {
    std::shared_ptr<Queue> queue;
    SDL_Window* window = nullptr;
    InputSystem* registeredTo = nullptr;
    std::map<SDL_Scancode, KeyCode> keysDown;  // released as they were pressed, whatever the layout does meanwhile
    std::array<bool, 3> mouseDown{};
    std::map<SDL_JoystickID, Pad> pads;
    std::map<std::string, bool> padButtons;
    Vec2 padAxes{0}, padLook{0};
    bool padLast = false;  // the pad, not the keyboard or mouse, was used last
    bool textInput = false;

    void Push(Action a) {
        if (queue && queue->open) queue->actions.push_back(std::move(a));
    }
    void Key(KeyCode k, bool on) { Push({Action::Kind::Key, k, on, {}, {}, 0}); }
};

Bridge& B() {
    static Bridge b;
    return b;
}

// Goes by key position. SDL numbers the digit keys 1 to 9 and then 0, so 0 needs its own case.
KeyCode FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

// The layout's own meaning is tried first, so on AZERTY the key labelled A gives KeyCode::A
// wherever it sits. The range sums need KeyCode to list its letters, digits and F keys
// consecutively. Unmapped keys give None.
KeyCode FromSdl(const SDL_Keysym& k) {
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z) return KeyCode(int(KeyCode::A) + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (c - SDLK_F1));
    switch (c) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the window's or the phone's back gesture
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    default: break;
    }
    // Layouts without Latin letters (Cyrillic) name the keys otherwise: go by position.
    return FromScancode(k.scancode);
}

// Window points to drawable pixels, origin bottom-left.
Vec2 ToPixels(int x, int y) {
    auto& b = B();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (b.window) {
        SDL_GetWindowSize(b.window, &ww, &wh);
        SDL_GL_GetDrawableSize(b.window, &dw, &dh);
    }
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {float(x), float(std::max(0, wh - 1 - y))};
    float sx = float(dw) / float(ww), sy = float(dh) / float(wh);
    // SDL counts y down from the top. In a window 720 high drawn at 1440, y = 0 gives 719 * 2 =
    // 1438 and y = 719 gives 0.
    return {std::floor(float(x) * sx), std::max(0.0f, std::floor(float(wh - 1 - y) * sy))};
}

void MouseButton(int sdlButton, bool down) {
    // Buttons besides these three give -1 and are ignored. The order 0 left, 1 right, 2 middle
    // must match the one in ReleaseHeld.
    int index = sdlButton == SDL_BUTTON_LEFT ? 0 : sdlButton == SDL_BUTTON_RIGHT ? 1 : sdlButton == SDL_BUTTON_MIDDLE ? 2 : -1;
    if (index < 0) return;
    auto& b = B();
    b.mouseDown[size_t(index)] = down;
    b.Key(KeyCode(int(KeyCode::Mouse0) + index), down);
}

float AxisValue(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

// Radial dead zone, rescaled so motion starts smoothly at its edge.
Vec2 DeadZoned(Vec2 v) {
    float m = glm::length(v);
    if (m < kStickDeadZone) return Vec2(0);
    // A stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5 and becomes (0.5, 0). The cap holds a
    // diagonal push of (1, 1) to length 1. m is at least 0.2 here, so dividing by it is defined.
    float scaled = std::min(1.0f, (m - kStickDeadZone) / (1 - kStickDeadZone));
    return v * (scaled / m);
}

// Recomputes the named buttons and axes from every pad and queues what changed.
void UpdatePadOutputs() {
    auto& b = B();
    // A also confirms in windows (the game is paused there, so it does not jump).
    static const std::pair<const char*, std::vector<SDL_GameControllerButton>> kButtons[] = {
        {"Jump", {SDL_CONTROLLER_BUTTON_A}},
        {"Submit", {SDL_CONTROLLER_BUTTON_A}},
        {"Fire1", {SDL_CONTROLLER_BUTTON_X}},
        {"Cancel", {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START}},
        {"Eat", {SDL_CONTROLLER_BUTTON_Y}},
        {"Extra", {SDL_CONTROLLER_BUTTON_Y}},
        {"PickUp", {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
        {"Sprint", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
        {"Upgrades", {SDL_CONTROLLER_BUTTON_BACK}},
        // The d-pad walks, so the two windows without a face button go on the stick clicks.
        {"Map", {SDL_CONTROLLER_BUTTON_RIGHTSTICK}},
        {"Looks", {SDL_CONTROLLER_BUTTON_LEFTSTICK}},
        // The main menu's buttons, on buttons the menu has no other use for.
        {"Settings", {SDL_CONTROLLER_BUTTON_X}},
        {"Meadow", {SDL_CONTROLLER_BUTTON_Y}},
        {"Achievements", {SDL_CONTROLLER_BUTTON_BACK}},
        {"FreePrize", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
        {"FlipperLeft", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
        {"FlipperRight", {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
    };
    // A name counts as held while any pad holds any of its buttons, so with two pads it is
    // released only when both let go. One button may serve several names: A sends both Jump and
    // Submit.
    for (auto& [name, buttons] : kButtons) {
        bool held = false;
        for (auto& [id, pad] : b.pads) {
            for (auto btn : buttons) held = held || pad.buttons[size_t(btn)];
            std::string_view n = name;
            if (n == "Sprint" || n == "FlipperLeft") held = held || pad.leftTrigger;
            if (n == "PickUp" || n == "FlipperRight") held = held || pad.rightTrigger;
        }
        bool& was = b.padButtons[name];
        if (held != was) {
            was = held;
            b.Push({Action::Kind::Button, KeyCode::None, held, {}, name, 0});
        }
    }
    Vec2 best(0);
    // The pad pushed furthest steers alone; pads are not added together. With sticks at 0.3 and
    // 0.8 the second wins, and on a tie the pad met first stays.
    for (auto& [id, pad] : b.pads) {
        Vec2 v = DeadZoned(pad.stick);
        if (v == Vec2(0)) {
            // The d-pad steers when the stick rests.
            v.x = float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) - float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT]);
            v.y = float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP]) - float(pad.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN]);
        }
        if (glm::length(v) > glm::length(best)) best = v;
    }
    // Each axis is queued by itself, and a return to rest is queued as 0, so the axis does not
    // stay at its last value.
    if (best.x != b.padAxes.x) b.Push({Action::Kind::Axis, KeyCode::None, false, {}, "Horizontal", best.x});
    if (best.y != b.padAxes.y) b.Push({Action::Kind::Axis, KeyCode::None, false, {}, "Vertical", best.y});
    b.padAxes = best;
    Vec2 look(0);
    for (auto& [id, pad] : b.pads) {
        Vec2 v = DeadZoned(pad.look);
        if (glm::length(v) > glm::length(look)) look = v;
    }
    if (look.x != b.padLook.x) b.Push({Action::Kind::Axis, KeyCode::None, false, {}, "Look X", look.x});
    if (look.y != b.padLook.y) b.Push({Action::Kind::Axis, KeyCode::None, false, {}, "Look Y", look.y});
    b.padLook = look;
}

// "Gamepad" is held while the pad was the last device used, so on-screen hints can name
// its buttons instead of keys.
void UsedPad(bool pad) {
    auto& b = B();
    if (pad == b.padLast) return;
    b.padLast = pad;
    b.Push({Action::Kind::Button, KeyCode::None, pad, {}, "Gamepad", 0});
}

void OpenPad(int deviceIndex) {
    auto& b = B();
    if (!SDL_IsGameController(deviceIndex)) {
        const char* n = SDL_JoystickNameForIndex(deviceIndex);
        Log::Info(std::string("Input: joystick '") + (n ? n : "?") + "' has no controller mapping; ignored");
        return;
    }
    // The device index shifts as pads come and go; the instance id does not, so pads are keyed by
    // it.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL may also announce a pad that Open has already taken; opening it twice would need two
    // closes.
    if (b.pads.count(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("Input: could not open a game controller: ") + SDL_GetError());
        return;
    }
    Pad& p = b.pads[id];
    p.controller = gc;
    const char* n = SDL_GameControllerName(gc);
    p.name = n ? n : "controller";
    Log::Info("Input: game controller '" + p.name + "' connected");
}

void ClosePad(SDL_JoystickID id) {
    auto& b = B();
    auto it = b.pads.find(id);
    if (it == b.pads.end()) return;
    Log::Info("Input: game controller '" + it->second.name + "' disconnected");
    SDL_GameControllerClose(it->second.controller);
    // Once the pad is erased, UpdatePadOutputs no longer sees its buttons and sticks and queues
    // their release, unless another pad holds the same ones.
    b.pads.erase(it);
    if (b.pads.empty()) UsedPad(false);
    UpdatePadOutputs();
}

// Lets go of everything this window holds (focus lost, closing).
void ReleaseHeld() {
    auto& b = B();
    // The KeyCode stored at the press is used, so each release matches its press. Pads are not
    // touched here; Close empties their map instead.
    for (auto& [sc, key] : b.keysDown) b.Key(key, false);
    b.keysDown.clear();
    for (size_t i = 0; i < b.mouseDown.size(); ++i)
        if (b.mouseDown[i]) MouseButton(i == 0 ? SDL_BUTTON_LEFT : i == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE, false);
}

// The engine may start after the window opens, so BeginFrame calls this each frame until it
// succeeds; after that registeredTo makes it do nothing. Actions pushed before then wait in the
// queue.
void Register() {
    auto& b = B();
    if (b.registeredTo || !b.queue || !Engine::HasCurrent()) return;
    b.registeredTo = &Input::System();
    b.registeredTo->AddSource(std::make_unique<SdlSource>(b.queue));
}

// A missing engine, event system, selection or field each counts as not focused.
bool FieldFocused() {
    if (!Engine::HasCurrent()) return false;
    auto* es = Engine::Current().GetSystem<EventSystem>();
    GameObject* sel = es ? es->currentSelectedGameObject() : nullptr;
    auto* field = sel ? sel->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

} // namespace

void SdlInputBridge::Open(SDL_Window* window) {
    auto& b = B();
    // Reopening first closes the old session, so its held keys are released through its own queue.
    if (b.queue) Close();
    b.queue = std::make_shared<Queue>();
    b.window = window;
    // SDL starts with text input on; it is wanted only while a field is being edited.
    SDL_StopTextInput();
    b.textInput = false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    Register();
}

void SdlInputBridge::Close() {
    auto& b = B();
    if (!b.queue) return;
    // The engine may be mid-destruction here, so its systems are not touched: the source
    // stays in the InputSystem, hands over these last releases and then falls silent.
    ReleaseHeld();
    for (auto& [id, pad] : b.pads) SDL_GameControllerClose(pad.controller);
    // With no pads left, the two calls below queue a release for each held button and 0 for each
    // moved axis. They must run before the queue shuts, or Push would drop them.
    b.pads.clear();
    UsedPad(false);
    UpdatePadOutputs();
    b.queue->open = false;
    // The source still holds the closed queue through its own pointer. With registeredTo back at
    // null, a later Open can add a new source for its new queue.
    b = Bridge{};
}

void SdlInputBridge::BeginFrame() {
    auto& b = B();
    if (!b.queue) return;
    Register();
    bool want = FieldFocused();
    if (want != b.textInput) {
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        b.textInput = want;
    }
}

void SdlInputBridge::Handle(const SDL_Event& e) {
    auto& b = B();
    if (!b.queue) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        SDL_Scancode sc = e.key.keysym.scancode;
        if (down && e.key.repeat) {
            // Held Backspace repeats in text fields: each repeat is a fresh press.
            auto it = b.keysDown.find(sc);
            if (it != b.keysDown.end() && it->second == KeyCode::Backspace) {
                // The key already counts as down, so a release has to come before the new press.
                b.Key(KeyCode::Backspace, false);
                b.Key(KeyCode::Backspace, true);
            }
            return;
        }
        KeyCode key = KeyCode::None;
        if (down) {
            key = FromSdl(e.key.keysym);
            if (key == KeyCode::None) return;
            b.keysDown[sc] = key;
        } else {
            auto it = b.keysDown.find(sc);
            key = it != b.keysDown.end() ? it->second : FromSdl(e.key.keysym);
            if (it != b.keysDown.end()) b.keysDown.erase(it);
            if (key == KeyCode::None) return;
        }
        // Releases and plain mouse motion do not count as use of the keyboard or mouse.
        if (down) UsedPad(false);
        b.Key(key, down);
        return;
    }
    case SDL_TEXTINPUT:
        if (e.text.text[0]) b.Push({Action::Kind::Text, KeyCode::None, false, {}, e.text.text, 0});
        return;
    case SDL_MOUSEMOTION:
        b.Push({Action::Kind::Pointer, KeyCode::None, false, ToPixels(e.motion.x, e.motion.y), {}, 0});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position goes first, so that the click lands where it was made even if no motion
        // event came before.
        b.Push({Action::Kind::Pointer, KeyCode::None, false, ToPixels(e.button.x, e.button.y), {}, 0});
        if (e.type == SDL_MOUSEBUTTONDOWN) UsedPad(false);
        MouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeld();
        return;
    case SDL_CONTROLLERDEVICEADDED:
        // For this event which is a device index; for the other controller events it is an
        // instance id.
        OpenPad(e.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(e.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = b.pads.find(e.cbutton.which);
        // The button check keeps the write inside the array, and events from pads that were not
        // opened are dropped.
        if (it == b.pads.end() || e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return;
        it->second.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) UsedPad(true);
        UpdatePadOutputs();
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = b.pads.find(e.caxis.which);
        if (it == b.pads.end()) return;
        Pad& p = it->second;
        float v = AxisValue(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: p.stick.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: p.stick.y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: p.look.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: p.look.y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Hysteresis, so a trigger resting near the threshold does not flicker.
            p.leftTrigger = p.leftTrigger ? v > kTriggerOff : v > kTriggerOn;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: p.rightTrigger = p.rightTrigger ? v > kTriggerOff : v > kTriggerOn; break;
        default: return;
        }
        // Only a clear push counts as use, so a slightly drifting stick does not switch the hints.
        // Here v is the value before the dead zone.
        if (std::abs(v) > kTriggerOn) UsedPad(true);
        UpdatePadOutputs();
        return;
    }
    default: return;
    }
}

} // namespace engine::detail
