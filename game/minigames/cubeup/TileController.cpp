/*
 * Turns a press on a column into a lift, and into a judged move when the cube is over it.
 * CubeEntered and CubeLeft keep playerObj up to date, and Tap reads it to choose between a plain
 * lift and one that also carries the cube and activates the detector. Update ties speedRatio to
 * the cube's speed, so lifts get shorter as the cube gets faster.
 */
#include "game/minigames/cubeup/TileController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/cubeup/CombatTextManager.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/GameManager.h"
#include "game/minigames/cubeup/LiftY.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels::CubeUp {

namespace {
void PlaySfx(const std::vector<std::string>& sfx, size_t i) {
    if (i >= sfx.size()) return;
    if (auto* sounds = Sound::SoundController::Instance()) sounds->Play(sfx[i], 1, 1);
}
} // namespace

void TileController::Setup() {
    const std::string& name = gameObject().name();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), tileIndex);
    // Parsing stops at the first character that is not a digit, so end must reach the name's end:
    // "2" gives 2, while "2b" is refused.
    if (error != std::errc() || end != name.data() + name.size()) {
        engine::Log::Warning("Cube-up: column '" + name + "' is not named by its index; taken as 0");
        tileIndex = 0;
    }
    if (engine::Transform* d = transform().Find(DETECTOR)) {
        cubeDetector = &d->gameObject();
        cubeDetector->SetActive(false);
    } else {
        engine::Log::Warning("Cube-up: column '" + name + "' has no cubeDetector; taps under the cube cannot score");
    }
    if (engine::Transform* t = transform().Find(TRIGGER)) triggerBox = t->gameObject().GetComponent<engine::Collider2D>();
    base_ = transform().position().y;
    steps = 0;
}

void TileController::SetColor(int index, const engine::Color& color) {
    colorInd = index;
    spriteColor = color;
    if (square) square->SetColor(color);
}

void TileController::Update() {
    // At speed 4 the ratio is 0.5 and a tap lifts in 0.1 s; at speed 0 the last ratio is kept,
    // which avoids a division by zero.
    if (cubeController && cubeController->speed > 0) speedRatio = 2 / cubeController->speed;
}

void TileController::Tap() {
    if (!gameManager || gameManager->gameOver || !gameManager->gameStarted) return;
    float time = speedRatio * TAP_RISE_SECONDS;
    if (!playerObj || !cubeController) {
        PlaySfx(sfx, 0);
        MoveUp(time);
        return;
    }
    if (cubeDetector) cubeDetector->SetActive(true);
    cubeController->MoveUp(time);
    MoveUp(time);
    // This comparison only picks the sound and the text; the detector compares the colours itself
    // for the score.
    bool right = cubeController->colorInd == colorInd;
    PlaySfx(sfx, right ? 2 : 1);
    if (textManager)
        textManager->CreateText(cubeController->transform().position(),
                                Localization::LocalizationService::GetTextByKey(right ? "questOneScore" : "questBang"),
                                right ? engine::Color{0.3f, 0.95f, 0.35f, 1} : engine::Color{1, 0.25f, 0.2f, 1}, false);
}

void TileController::MoveUp(float timeTake) {
    ++steps;
    StopRoutine(rise_);
    // The target comes from the step count and not from the present height, so a second tap during
    // a lift still ends two full rises above base_.
    rise_ = StartRoutine(LiftY(transform(), transform().position().y, base_ + CubeController::RISE * float(steps), timeTake));
}

void TileController::CubeEntered(engine::GameObject& cube) { playerObj = &cube; }

void TileController::CubeLeft(engine::GameObject& cube) {
    if (playerObj.Get() == &cube) playerObj = nullptr;
}

} // namespace Fernwick::Data::Levels::CubeUp
