/*
 * Opens and closes the map window and scrolls it to the player. The buttons and the map key lead
 * to the same Open and Close, and open_ makes repeated calls harmless. Open shows the window,
 * enables the map camera, pauses the game and places the content; Close undoes the first three.
 */
#include "game/ui/MapController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameTimeController.h"
#include "game/ui/MapObjectRotation.h"
#include "game/ui/ModalWindow.h"

namespace Fernwick::Game {

using engine::Vec2;

void MapController::Start() {
    if (!player)
        if (engine::GameObject* p = engine::Engine::Current().FindWithTag("Player")) player = &p->transform();
    if (mapGameobject) mapGameobject->SetActive(false);
    if (renderCamera) renderCamera->SetEnabled(false);
    if (openButton) {
        // Start remembers the button it wired, so OnDestroy takes the listener off that same
        // button even if openButton has changed, and skips it if the button is gone.
        wiredOpen_ = openButton;
        openButton->onClick.AddListener(this, &MapController::Open);
    }
    if (closeButton) {
        wiredClose_ = closeButton;
        closeButton->onClick.AddListener(this, &MapController::Close);
    }
}

void MapController::OnDestroy() {
    if (auto* b = wiredOpen_.Get()) b->onClick.RemoveListener(this, &MapController::Open);
    if (auto* b = wiredClose_.Get()) b->onClick.RemoveListener(this, &MapController::Close);
}

void MapController::Update() {
    // The map key (M, Controls::MAP) toggles, unless another window is on top; Escape and the gamepad's back
    // button reach the close button through the window stack like every other window's.
    if (!engine::Input::GetKeyDown(engine::KeyCode::M)) return;
    // With the map open under another window neither branch applies, so the key leaves both as
    // they are.
    auto* top = Menu::ModalWindow::Top();
    if (open_ && (!top || &top->gameObject() == mapGameobject)) Close();
    else if (!open_ && !top) Open();
}

void MapController::Open() {
    // The guards here and in Close keep Pause and Resume paired: a second Open does not pause
    // again, and Close without an open map does not resume.
    if (open_) return;
    open_ = true;
    if (mapGameobject) mapGameobject->SetActive(true);
    if (renderCamera) renderCamera->SetEnabled(true);
    if (time) time->Pause();
    AlignWithPlayer();
    StartRoutine(TurnMarkersNextFrame());
    if (mapRect) {
        // Grows from nothing in unscaled time, because the game was paused just above.
        mapRect->transform().SetLocalScale(engine::Vec3(0));
        engine::Tween::Scale(mapRect->transform(), OPEN_SCALE, OPEN_SECONDS).SetUnscaledTime();
    }
}

void MapController::Close() {
    if (!open_) return;
    open_ = false;
    if (mapGameobject) mapGameobject->SetActive(false);
    if (renderCamera) renderCamera->SetEnabled(false);
    if (time) time->Resume();
}

engine::Routine MapController::TurnMarkersNextFrame() {
    co_await engine::NextFrame();
    for (auto* marker : engine::Engine::Current().FindObjectsOfType<MapObjectRotation>())
        marker->transform().SetRotation(MapObjectRotation::OpenRotation());
}

// Gives the content position that brings the screen point s to the middle of a view of size v. s
// is scaled from the camera's pixels to the content size c, and y is turned to count from the top.
// With s (960, 270), camera (1920, 1080), c (2000, 1000) and v (800, 600), x is 400 - 1000 = -600
// and y is 750 - 300 = 450. A camera without size gives (0, 0) instead of a division by zero.
Vec2 MapController::ContentPositionFor(Vec2 s, Vec2 camera, Vec2 c, Vec2 v) {
    if (camera.x <= 0 || camera.y <= 0) return {0, 0};
    return {v.x * 0.5f - (s.x / camera.x) * c.x, (1 - s.y / camera.y) * c.y - v.y * 0.5f};
}

void MapController::AlignWithPlayer() {
    if (!renderCamera || !player || !content || !skrollView) return;
    // The point and the pixel size below must come from the same camera, since only their ratio is
    // used.
    engine::Vec3 screen = renderCamera->WorldToScreenPoint(player->position());
    Vec2 pos = ContentPositionFor({screen.x, screen.y},
                                  {float(renderCamera->pixelWidth()), float(renderCamera->pixelHeight())},
                                  content->rect().size(), skrollView->rect().size());
    content->SetAnchoredPosition(pos);
}

} // namespace Fernwick::Game
