#include "game/core/PauseState.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameOverState.h"
#include "game/core/GameTimeController.h"

namespace Fernwick::Game {

void PauseState::Awake() {
    if (gamePauseScreen) gamePauseScreen->SetActive(false);
    if (openPauseMenuButton) {
        openPauseMenuButton->onClick.AddListener([this] {
            if (gamePauseScreen) gamePauseScreen->SetActive(true);
            if (timeController) timeController->Pause();
        });
    }
    for (engine::Button* button : {continueButton, continueButton2})
        if (button) button->onClick.AddListener([this] { Close(); });
    if (quitButton) quitButton->onClick.AddListener([] { QuitGame(); });
    if (menuButton) {
        // No resume here: the menu scene's time controller resumes when it starts.
        menuButton->onClick.AddListener([this] {
            LoadScene(sceneLoader, MENU_SCENE);
        });
    }
}

void QuitGame() {
    // The quit path of the app saves everything (OnApplicationQuit), as closing the window does.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit();
}

void PauseState::Close() {
    if (gamePauseScreen) gamePauseScreen->SetActive(false);
    if (timeController) timeController->Resume();
}

} // namespace Fernwick::Game
