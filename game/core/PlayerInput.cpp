/*
 * Update polls the input once per frame and hands it to the unit that Awake looked up; with no
 * unit it reads nothing.
 */
#include "game/core/PlayerInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/IControlable.h"

namespace Fernwick::Game {

void PlayerInput::Awake() { controlableUnit = GetComponent<IControlable>(); }

void PlayerInput::Update() {
    if (!controlableUnit) return;
    horizontal = engine::Input::GetAxis(horizontalAxis);
    vertical = engine::Input::GetAxis(verticalAxis);
    // At a time scale of 0.05 or less only the axes sent on are zeroed: the fields keep the raw
    // stick, and button presses still go through.
    const bool running = engine::Time::timeScale() > 0.05f;
    controlableUnit->SetHorizontal(running ? horizontal : 0);
    controlableUnit->SetVertical(running ? vertical : 0);
    controlableUnit->SetAttack(engine::Input::GetButtonDown(FIRE));
    controlableUnit->SetFly(engine::Input::GetButtonDown(FLYING));
    controlableUnit->SetJump(engine::Input::GetButtonDown(JUMP));
}

} // namespace Fernwick::Game
