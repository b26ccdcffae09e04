#pragma once
// Plays the tutorial's lessons as a player would: reads each message and presses on, walks for
// the walking step, bites and jumps for theirs, opens and closes the family screen when the
// scene has one, and presses on through the reading steps.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/Controls.h"
#include "game/ui/GameMessage.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/Tutorial.h"

namespace Fernwick::Test {

// Until the lessons reach step untilStep or end; fails the test when they do not end in time.
inline void PlayLessons(engine::Engine& eng, int untilStep = 99) {
    constexpr float dt = 1 / 60.f;
    auto run = [&](float seconds) { eng.StepFrames(int(seconds / dt + 0.5f), dt); };
    auto press = [&](const char* button) {
        engine::Input::PressButton(button);
        eng.Step(dt);
        engine::Input::ReleaseButton(button);
        eng.Step(dt);
    };
    for (int guard = 0; guard < 2000; ++guard) {
        Game::Tutorial* t = eng.FindObjectOfType<Game::Tutorial>();
        if (!t || !t->running() || t->stepNum >= untilStep) return;
        if (t->message->messageObject->activeSelf()) {
            t->message->closeButton->onClick.Invoke();
            run(0.1f);
            continue;
        }
        if (t->stepNum == 0) {
            engine::Input::SetVirtualAxis("Vertical", 1);
            run(0.3f);
            engine::Input::SetVirtualAxis("Vertical", 0);
        } else if (t->stepNum == 1) {
            press(Game::Controls::BITE);
        } else if (t->stepNum == 2) {
            press(Game::Controls::JUMP);
        } else if (t->stepNum == 6 && t->familyButton) {
            t->familyButton->onClick.Invoke();  // opens the family screen
        } else if (t->stepNum == 7 && t->familyCloseButton) {
            t->familyCloseButton->onClick.Invoke();  // and closes it again
        }
        run(0.2f);
    }
    Game::Tutorial* t = eng.FindObjectOfType<Game::Tutorial>();
    ADD_FAILURE() << "the lessons did not end: step " << (t ? t->stepNum : -1) << ", time scale "
                  << engine::Time::timeScale() << ", top window "
                  << (Menu::ModalWindow::Top() ? Menu::ModalWindow::Top()->gameObject().name() : "none");
}

} // namespace Fernwick::Test
