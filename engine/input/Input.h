#pragma once
// Static access to the current engine's InputSystem (added on first use). See
// InputSystem.h for the frame latching, the axis smoothing and the pointer's pixel space.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    static InputSystem& System();

    static float GetAxis(const std::string& name) { return System().GetAxis(name); }
    static float GetAxisRaw(const std::string& name) { return System().GetAxisRaw(name); }
    static bool GetButton(const std::string& name) { return System().GetButton(name); }
    static bool GetButtonDown(const std::string& name) { return System().GetButtonDown(name); }
    static bool GetButtonUp(const std::string& name) { return System().GetButtonUp(name); }
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    static bool anyKey() { return System().anyKey(); }
    static bool anyKeyDown() { return System().anyKeyDown(); }
    static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }

    // The primary pointer (left mouse button or first touch), pixels from the bottom-left.
    static Vec2 mousePosition() { return System().pointerPosition(); }
    static Vec2 pointerDelta() { return System().pointerDelta(); }
    static bool GetPointerDown() { return System().GetMouseButtonDown(0); }
    static bool GetPointer() { return System().GetMouseButton(0); }
    static bool GetPointerUp() { return System().GetMouseButtonUp(0); }
    static const std::string& inputString() { return System().inputString(); }

    // Injection: sources, the on-screen joystick, tests and the autoplay.
    static void SetVirtualAxis(const std::string& name, float value) { System().SetVirtualAxis(name, value); }
    static void PressButton(const std::string& name) { System().PressButton(name); }
    static void ReleaseButton(const std::string& name) { System().ReleaseButton(name); }
    static void SetKey(KeyCode key, bool held) { System().SetKey(key, held); }
    static void SetPointer(Vec2 position) { System().SetPointer(position); }
    static void SetPointer(Vec2 position, bool pressed) { System().SetPointer(position, pressed); }
    static void AddTypedText(const std::string& utf8) { System().AddTypedText(utf8); }
    static void ReleaseAll() { System().ReleaseAll(); }
};

} // namespace engine
