#pragma once
// The scripted player's first lessons: while the tutorial runs it does what each step asks
// through the same input a person uses — closes the message, drags the on-screen stick,
// presses the bite and jump buttons, presses on through the message pages — and nothing else.
#include "engine/core/Math.h"

namespace Fernwick::Game {

class Autoplay;

class AutoplayTutorial {
public:
    // Every frame. True while the tutorial runs (the rest of the autoplay then waits).
    bool Step(Autoplay& autoplay);

private:
    void ReleasePointer();
    // Presses, holds for a few frames and lets go of the on-screen widget with this name.
    bool Tap(const char* widget);
    bool DragStick();

    int frames_ = 0;
    bool pressed_ = false;
    engine::Vec2 pointer_{0};
    int heldFrames_ = 0;
};

} // namespace Fernwick::Game
