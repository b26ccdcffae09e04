/*
 * Turns the mouse buttons into a held BITE button and a per-frame look delta. Whether a press
 * belongs to the world is decided once, when it starts, and kept in leftFree_ and rightFree_ until
 * release.
 */
#include "game/core/WorldPointer.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Controls.h"
#include "game/ui/ModalWindow.h"

namespace Fernwick::Game {

using engine::Input;

bool WorldPointer::FreeScreen() const {
    return !Menu::ModalWindow::AnyOpen() && !engine::EventSystem::Get().IsPointerOverUI();
}

void WorldPointer::StopBiting() {
    // Releases only a press made here, so every path that ends a bite can call this freely.
    if (biting_) Input::ReleaseButton(Controls::BITE);
    biting_ = false;
}

void WorldPointer::Update() {
    lookDelta_ = engine::Vec2(0);
    if (Input::GetMouseButtonDown(0)) {
        leftFree_ = FreeScreen();
        leftDragging_ = false;
        pressedAt_ = Input::mousePosition();
        if (leftFree_ && !biting_) {
            Input::PressButton(Controls::BITE);
            biting_ = true;
        }
    }
    if (Input::GetMouseButtonDown(1)) rightFree_ = FreeScreen();
    if (!Input::GetMouseButton(0)) {
        leftFree_ = leftDragging_ = false;
        StopBiting();
    }
    if (!Input::GetMouseButton(1)) rightFree_ = false;
    // With the threshold at 10, a move of exactly 10 pixels still bites. Once dragging starts, it
    // lasts until release, even if the pointer returns.
    if (leftFree_ && !leftDragging_ && glm::length(Input::mousePosition() - pressedAt_) > dragThreshold) {
        // A drag is a look around, not a held bite.
        leftDragging_ = true;
        StopBiting();
    }
    // A window opening mid-press takes the pointer from the world.
    if (Menu::ModalWindow::AnyOpen()) {
        leftFree_ = rightFree_ = leftDragging_ = false;
        StopBiting();
    }
    if (leftDragging_ || rightFree_) lookDelta_ = Input::pointerDelta();
}

void WorldPointer::OnDisable() {
    // No Update will see the release once disabled, so the button would stay pressed.
    StopBiting();
    leftFree_ = rightFree_ = leftDragging_ = false;
}

} // namespace Fernwick::Game
