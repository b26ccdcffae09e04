#pragma once
// What a pointer handler is told. Positions are screen pixels (origin bottom-left).
// The object pointers are valid during the call only.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position{0};
    Vec2 delta{0};           // since the previous event of this pointer
    Vec2 pressPosition{0};
    GameObject* pointerCurrentRaycast = nullptr;  // topmost hit under the pointer
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

} // namespace engine
