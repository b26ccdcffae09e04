#pragma once
// Keys, named buttons, named axes and the pointer, latched once per frame.
//
// Writers (sources, the on-screen joystick, tests) may change states at any time; reads see
// the state latched at the frame's BeginFrame, so "down" and "up" hold for exactly one
// frame. A press and release both between two frames still reports down and up that frame.
//
// Pointer positions are pixels with the origin at the bottom-left of the screen, y up (the
// same space as the UI's screen rects); a window with y down flips before calling in.
//
// Axes: GetAxisRaw is the sharp value (-1/0/1 from keys, or the analog value a source set);
// GetAxis moves toward the keys at `sensitivity` units per real second and back to 0 at
// `gravity`, snapping through 0 on reversal; an analog value (gamepad, on-screen joystick)
// passes through unsmoothed. Smoothing runs on unscaled time, so menus at time scale 0 work.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct AxisBinding {
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float gravity = 3;      // units per second back to 0 with no key held
    float sensitivity = 3;  // units per second toward the held direction
    bool snap = true;       // reversing jumps to 0 first
    float dead = 0.001f;    // analog values below this read as 0
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    // First in every frame: everything else reads the latched states.
    int Order() const override { return -1000; }
    void BeginFrame() override;

    // Bindings. Defining an existing name replaces its binding.
    void DefineAxis(const std::string& name, AxisBinding binding);
    void DefineButton(const std::string& name, std::vector<KeyCode> keys);
    bool HasAxis(const std::string& name) const { return axes_.count(name) > 0; }
    bool HasButton(const std::string& name) const { return buttons_.count(name) > 0; }
    // The default table: WASD/arrows → "Horizontal"/"Vertical", Space → "Jump",
    // J/left mouse → "Fire1", K/right mouse → "Fire2", E → "Eat", F → "Flying",
    // shift → "Sprint", Return → "Submit", Escape → "Cancel", pointer motion → "Mouse X"/"Mouse Y".
    void ResetBindings();

    // Reads. Unknown names are logged once each and read as 0 / false.
    float GetAxis(const std::string& name);
    float GetAxisRaw(const std::string& name);
    bool GetButton(const std::string& name);
    bool GetButtonDown(const std::string& name);
    bool GetButtonUp(const std::string& name);
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 pointerPosition() const { return pointer_; }
    // Pixels moved since the previous frame.
    Vec2 pointerDelta() const { return pointerDelta_; }
    // Text typed since the previous frame (UTF-8).
    const std::string& inputString() const { return typedFrame_; }

    // Writes (take effect at the next BeginFrame).
    void SetKey(KeyCode key, bool held);
    // A virtual button, held until released; creates the button name if it is new.
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    // An analog value in [-1, 1] that overrides the keys while its magnitude is larger;
    // creates the axis if it is new. NaN is logged and read as 0.
    void SetVirtualAxis(const std::string& name, float value);
    void SetPointer(Vec2 position);
    void SetPointer(Vec2 position, bool pressed);
    void AddTypedText(const std::string& utf8);
    // Releases everything held (focus lost, tests between cases).
    void ReleaseAll();

    InputSource* AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(InputSource* source);

private:
    struct Control {
        bool desired = false;
        bool pressedSince = false;
        bool releasedSince = false;
        bool held = false;
        bool down = false;
        bool up = false;
        void Set(bool value);
        void Latch();
    };
    struct Axis {
        AxisBinding binding;
        float virtualValue = 0;
        float raw = 0;
        float smoothed = 0;
        bool pointerX = false, pointerY = false;
    };
    struct Button {
        std::vector<KeyCode> keys;
        Control virtualPress;
        bool held = false, down = false, up = false;
    };
    const Control& Key(KeyCode key) const;
    void WarnOnce(const std::string& what, const std::string& name);
    // Null, with a one-time warning, for a name that was never bound.
    const Axis* FindAxis(const std::string& name);
    const Button* FindButton(const std::string& name);
    void UpdateAxis(Axis& a, float dt);

    std::array<Control, kKeyCodeCount> keys_{};
    std::unordered_map<std::string, Axis> axes_;
    std::unordered_map<std::string, Button> buttons_;
    Vec2 pointer_{0}, pointerWanted_{0}, pointerPrevious_{0}, pointerDelta_{0};
    std::string typedPending_, typedFrame_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::unordered_set<std::string> warned_;
};

} // namespace engine
