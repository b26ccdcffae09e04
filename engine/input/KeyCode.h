#pragma once
// Physical keys and mouse buttons the game can read. Mouse buttons are keys too
// (Mouse0 = left), so bindings and edge detection treat them alike.
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Escape, Return, Tab, Backspace, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "Space", "LeftShift", "A", "Alpha1", "F5", "Mouse0"...
std::string KeyCodeName(KeyCode key);
// Case and spaces are ignored, so "left shift", "leftshift" and "LeftShift" all match;
// "1" is Alpha1, "up" UpArrow, "enter" Return, "shift" LeftShift. Unknown names give None.
KeyCode KeyCodeFromName(std::string_view name);

} // namespace engine
